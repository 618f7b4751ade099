/*
 * Finds a desktop icon's screen rectangle by its caption, reading the shell's list view across
 * process boundaries. The list view's owning process is opened, and one block is reserved in its
 * memory for a rectangle, a text buffer and an item description. For each item, the description is
 * written there, the list view is asked to fill the text buffer, and the text is read back and
 * compared. For the matching item, the same is done for its bounds. MinimizeAllWindows calls the
 * shell's automation object through IDispatch by name.
 */
#include "DesktopIcon.h"

#include "TipPlacement.h"

#include <commctrl.h>
#include <oleauto.h>

#include <vector>

namespace {

// The export is looked up at run time; a missing export or a failed call both count as not WOW64.
bool IsWow64(HANDLE process)
{
    using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
    auto isWow64 = reinterpret_cast<IsWow64ProcessFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 != nullptr && isWow64(process, &wow64) && wow64;
}

// A 64-bit shell on 64-bit Windows: we run under WOW64 and it does not.
bool IsProcess64(HANDLE process)
{
    return IsWow64(GetCurrentProcess()) && !IsWow64(process);
}

// Three buffers in the other process, freed with the object.
class CRemoteBuffers {
public:
    // One block: 16 bytes for the RECT, 128 for the text, then the item. For a 64-bit item of 88
    // bytes that is 232 bytes, with the text at offset 16 and the item at offset 144.
    CRemoteBuffers(HANDLE process, std::size_t itemSize) : m_hProcess(process)
    {
        m_pBlock = static_cast<BYTE*>(
            VirtualAllocEx(process, nullptr, 16 + 128 + itemSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    ~CRemoteBuffers()
    {
        // A size of 0 with MEM_RELEASE frees the whole region reserved by the constructor.
        if (m_pBlock != nullptr) VirtualFreeEx(m_hProcess, m_pBlock, 0, MEM_RELEASE);
    }
    bool Ok() const { return m_pBlock != nullptr; }
    BYTE* Rect() const { return m_pBlock; }
    BYTE* Text() const { return m_pBlock + 16; }
    BYTE* Item() const { return m_pBlock + 16 + 128; }

private:
    HANDLE m_hProcess;
    BYTE* m_pBlock = nullptr;
};

}  // namespace

HWND FindDesktopListView()
{
    HWND progman = FindWindowA("Progman", "Program Manager");
    HWND view = progman != nullptr ? FindWindowExA(progman, nullptr, "SHELLDLL_DefView", nullptr) : nullptr;
    return view != nullptr ? FindWindowExA(view, nullptr, "SysListView32", "FolderView") : nullptr;
}

bool FindDesktopIcon(const std::string& caption, RECT& icon)
{
    HWND list = FindDesktopListView();
    if (list == nullptr) return false;
    DWORD processId = 0;
    // The list view's parent lives in the same process as the list view, so its process id is the
    // one to open.
    GetWindowThreadProcessId(GetParent(list), &processId);
    // VM operation covers reserving and freeing the block, read and write cover the buffers, and
    // query information covers IsWow64Process.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                                 FALSE, processId);
    if (process == nullptr) return false;
    bool found = false;
    {
        const bool process64 = IsProcess64(process);
        CRemoteBuffers buffers(process, ListViewItemSize(process64));
        // When the block could not be reserved, the count is 0 and the loop never runs.
        int count = buffers.Ok() ? int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
        for (int index = 0; index < count && !found; ++index) {
            std::vector<std::uint8_t> item =
                ListViewTextItem(index, std::uint64_t(reinterpret_cast<std::uintptr_t>(buffers.Text())), process64);
            char text[128] = {};
            SIZE_T moved = 0;
            // A failed write or read ends the search with found still false.
            if (!WriteProcessMemory(process, buffers.Item(), item.data(), item.size(), &moved)) break;
            SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(index), LPARAM(buffers.Item()));
            if (!ReadProcessMemory(process, buffers.Text(), text, sizeof(text), &moved)) break;
            // The text is cut at 128 bytes even when the list view wrote no terminating zero.
            if (lstrcmpiA(TerminatedText(text, sizeof(text)).c_str(), caption.c_str()) != 0) continue;
            // LVM_GETITEMRECT takes the kind of rectangle from the left field, so LVIR_BOUNDS must
            // be written there before the message is sent.
            RECT bounds{LVIR_BOUNDS, 0, 0, 0};
            WriteProcessMemory(process, buffers.Rect(), &bounds, sizeof(bounds), &moved);
            SendMessageA(list, LVM_GETITEMRECT, WPARAM(index), LPARAM(buffers.Rect()));
            found = ReadProcessMemory(process, buffers.Rect(), &bounds, sizeof(bounds), &moved) != FALSE;
            if (found) {
                // The RECT is treated as two POINTs and mapped from the list view's client
                // coordinates to the screen.
                MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
                icon = bounds;
            }
        }
    }
    // The inner scope has already freed the remote block, which needs this handle to still be
    // open.
    CloseHandle(process);
    return found;
}

void MinimizeAllWindows()
{
    const CLSID shellApplication{0x13709620, 0xC279, 0x11CE, {0xA4, 0x9E, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
    // S_FALSE also counts as success, so each successful initialisation is balanced by
    // CoUninitialize below.
    HRESULT com = CoInitialize(nullptr);
    IDispatch* shell = nullptr;
    if (SUCCEEDED(CoCreateInstance(shellApplication, nullptr, CLSCTX_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(&shell)))) {
        OLECHAR name[] = L"MinimizeAll";
        LPOLESTR names[] = {name};
        DISPID id = 0;
        if (SUCCEEDED(shell->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
            DISPPARAMS none{};
            // The method takes no arguments; its result and any error are ignored.
            shell->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
        }
        shell->Release();
    }
    if (SUCCEEDED(com)) CoUninitialize();
}
