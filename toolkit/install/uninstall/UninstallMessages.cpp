/*
 * Shows the uninstaller's message boxes: error boxes whose caption carries the error's number, the
 * OK-or-Cancel question, and the warning shown while the lobby runs.
 */
#include "UninstallMessages.h"

#include <cstdio>

namespace {

const char kCaption[] = "澄岚世界卸载";

const char* ErrorText(UninstallError error)
{
    switch (error) {
    case UninstallError::NotAdministrator:
        return "抱歉，程序卸载时候您必须以管理员身份登录！";
    case UninstallError::NoInstallFolder:
        return "请手动进行删除本软件、谢谢使用";
    default:
        return "请手动进行删除本软件、谢谢使用！";
    }
}

}  // namespace

void ShowUninstallError(HWND owner, UninstallError error)
{
    char caption[32];
    // The enum value appears as four hex digits: NoInstallFolder, 0x0700, ends the caption with
    // "#0x0700".
    std::snprintf(caption, sizeof(caption), "错误#0x%04X", unsigned(error));
    MessageBoxA(owner, ErrorText(error), caption, MB_OK | MB_ICONERROR);
}

bool AskToUninstall(HWND owner)
{
    return MessageBoxA(owner, "您确定要卸载澄岚世界游戏大厅？", kCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void RefuseWhileLobbyRuns(HWND owner)
{
    MessageBoxA(owner, "请关闭澄岚世界游戏大厅，再进行尝试！", kCaption, MB_OK | MB_ICONWARNING);
}
