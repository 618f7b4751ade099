#include "UninstallBatch.h"

#include "InstallNames.h"
#include "WindowsPath.h"


namespace {

// cmd expands %name% even inside quotes; "%%" is one percent sign. A trail
// byte is never a percent sign, so the text is doubled byte by byte only
// where a character starts.
std::string BatchLiteral(const std::string& text)
{
    std::string literal;
    for (size_t i = 0; i < text.size(); ++i) {
        literal += text[i];
        if (IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size())
            literal += text[++i];
        else if (text[i] == '%')
            literal += '%';
    }
    return literal;
}

// The install folder below its drive, without the trailing backslash.
std::string BelowDrive(const std::string& folder)
{
    std::string rest = folder.size() > 3 ? folder.substr(3) : "";
    if (EndsWithBackslash(rest)) rest.pop_back();
    return rest;
}

}  // namespace

std::string UninstallBatchText(const std::string& installFolder)
{
    const std::string uninstaller = '"' + BatchLiteral(installFolder + kUninstallProgram) + '"';
    const std::string tries = std::to_string(kBatchDeleteTries);
    const char drive = installFolder.empty() ? 'C' : installFolder[0];
    const std::string lines[] = {
        "set trgame_tries=0",
        ":0",
        "taskkill /F /IM " + uninstaller,
        "del " + uninstaller,
        "if not exist " + uninstaller + " goto 1",
        "set /a trgame_tries+=1",
        "if %trgame_tries% geq " + tries + " goto 2",
        // ping's one-second pause between its two echoes: cmd has no sleep of
        // its own, and "timeout" is missing on older systems.
        "ping -n 2 127.0.0.1 >nul",
        "goto 0",
        ":1",
        "cd\\",
        std::string(1, drive) + ":",
        "cd \"" + BatchLiteral(BelowDrive(installFolder)) + '"',
        "cd..",
        std::string("rd ") + kInstallFolderName,
        ":2",
        "del \"%~f0\"",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}
