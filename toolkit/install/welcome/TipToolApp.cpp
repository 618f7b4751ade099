// welcome.exe: the tip beside the new desktop icon. "welcome.exe [caption]";
// without the brackets it ends at once, and it never shows a message.
#include "ToolFrame.h"
#include "TipPlacement.h"
#include "WinApp.h"

#include <commctrl.h>
#include <gdiplus.h>

#include <memory>

class CTipToolApp : public CWinApp {
public:
    CTipToolApp() : CWinApp("welcome") {}

    bool InitInstance() override
    {
        // The common control classes are registered before any window is made.
        INITCOMMONCONTROLSEX controls{sizeof(controls), 255};
        InitCommonControlsEx(&controls);
        SetRegistryKey("_tr_tip_tool_");
        std::string caption;
        // Returning here leaves the GDI+ token at 0, so ExitInstance skips the shutdown.
        if (!CaptionFromCommandLine(GetCommandLineA(), caption)) return false;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_nGdiplusToken, &input, nullptr);
        auto frame = std::make_unique<CToolFrame>(caption);
        // On failure the unique_ptr still owns the frame and deletes it.
        if (!frame->CreateToolFrame()) return false;
        // Self-ownership is set before release, so PostNcDestroy deletes the frame once its window
        // ends.
        frame->OwnItself();
        SetMainWnd(frame.release());
        return true;
    }

    int ExitInstance() override
    {
        SetMainWnd(nullptr);
        if (m_nGdiplusToken != 0) Gdiplus::GdiplusShutdown(m_nGdiplusToken);
        return CWinApp::ExitInstance();
    }

private:
    // 0 means GDI+ was never started.
    ULONG_PTR m_nGdiplusToken = 0;
};

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CTipToolApp app;
    return app.Run();
}
