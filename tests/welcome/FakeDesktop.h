#pragma once
// A desktop of our own for the welcome tip: a top-level "Progman" /
// "Program Manager" with the "SHELLDLL_DefView" child and its "FolderView"
// list view of icons, placed away from the screen's origin so that the
// tip's mapping to the screen counts. Windows only.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

class CFakeDesktop {
public:
    explicit CFakeDesktop(const std::vector<std::string>& captions)
    {
        HINSTANCE module = GetModuleHandleA(nullptr);
        // RegisterClassA fails once a class already exists in the process, and its result is
        // ignored, so a second desktop in the same run reuses the first registration.
        for (const char* name : {"Progman", "SHELLDLL_DefView"}) {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = DefWindowProcA;
            windowClass.hInstance = module;
            windowClass.hbrBackground = HBRUSH(COLOR_DESKTOP + 1);
            windowClass.lpszClassName = name;
            RegisterClassA(&windowClass);
        }
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        m_hProgman = CreateWindowExA(WS_EX_TOOLWINDOW, "Progman", "Program Manager", WS_POPUP | WS_VISIBLE, 0, 0, 1040,
                                     600, nullptr, nullptr, module, nullptr);
        m_hView = CreateWindowExA(0, "SHELLDLL_DefView", "", WS_CHILD | WS_VISIBLE, 0, 0, 1040, 600, m_hProgman,
                                  nullptr, module, nullptr);
        // The list sits at (60, 40) inside borderless parents that are placed at the screen's
        // origin, so its client coordinates and screen coordinates differ.
        m_hList = CreateWindowExA(0, WC_LISTVIEWA, "FolderView", WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_AUTOARRANGE,
                                  60, 40, 900, 520, m_hView, nullptr, module, nullptr);
        m_hImages = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 1);
        ImageList_AddIcon(m_hImages, LoadIconA(nullptr, IDI_APPLICATION));
        SendMessageA(m_hList, LVM_SETIMAGELIST, LVSIL_NORMAL, LPARAM(m_hImages));
        SendMessageA(m_hList, LVM_SETBKCOLOR, 0, RGB(58, 110, 165));
        SendMessageA(m_hList, LVM_SETTEXTBKCOLOR, 0, RGB(58, 110, 165));
        SendMessageA(m_hList, LVM_SETTEXTCOLOR, 0, RGB(255, 255, 255));
        // Item i holds captions[i], so ItemOnScreen(i) names the caption at the same index; the
        // control keeps its own copy of the text.
        for (std::size_t i = 0; i < captions.size(); ++i) {
            LVITEMA item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = int(i);
            item.pszText = const_cast<char*>(captions[i].c_str());
            SendMessageA(m_hList, LVM_INSERTITEMA, 0, LPARAM(&item));
        }
    }
    ~CFakeDesktop()
    {
        DestroyWindow(m_hProgman);
        ImageList_Destroy(m_hImages);
    }
    CFakeDesktop(const CFakeDesktop&) = delete;
    CFakeDesktop& operator=(const CFakeDesktop&) = delete;

    HWND Progman() const { return m_hProgman; }
    HWND List() const { return m_hList; }
    // An item's bounds on the screen.
    RECT ItemOnScreen(int index) const
    {
        RECT bounds{LVIR_BOUNDS, 0, 0, 0};
        SendMessageA(m_hList, LVM_GETITEMRECT, WPARAM(index), LPARAM(&bounds));
        MapWindowPoints(m_hList, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
        return bounds;
    }

private:
    HWND m_hProgman = nullptr;
    HWND m_hView = nullptr;
    HWND m_hList = nullptr;
    HIMAGELIST m_hImages = nullptr;
};
