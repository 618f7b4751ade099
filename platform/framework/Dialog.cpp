/*
 * Implements dialogs on the framework's window object. CreateFromTemplate builds the window from a
 * resource or in-memory template and passes the object in the WM_INITDIALOG parameter.
 * StaticDialogProc binds the object there and routes each later message through the virtual
 * WindowProc. DoModal drives the window through the framework's modal loop until EndDialog sets
 * m_ended, while EndDialog destroys a modeless dialog at once. Data exchange reads all values into
 * temporaries first, so a bad number leaves every member unchanged.
 */
#include "Dialog.h"
#include "Extensions.h"
#include "WinApp.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

CDialog::CDialog(UINT templateId, HWND parent, HINSTANCE module)
    : m_templateId(templateId), m_parent(parent), m_module(module)
{
}

CDialog::CDialog(const DLGTEMPLATE* memoryTemplate, HWND parent, HINSTANCE module)
    : m_templateId(0), m_memoryTemplate(memoryTemplate), m_parent(parent), m_module(module)
{
}

HWND CDialog::CreateFromTemplate(HWND parent)
{
    // A dialog already bound to a window is not created a second time.
    if (m_hWnd != nullptr) return nullptr;
    m_ended = false;
    if (m_memoryTemplate != nullptr)
        return ::CreateDialogIndirectParamA(m_module, m_memoryTemplate, parent, StaticDialogProc,
                                            reinterpret_cast<LPARAM>(this));
    HINSTANCE module = m_module;
    // With no module given, the template is searched for in the program and in the registered
    // extension libraries.
    if (module == nullptr) module = HubFindResourceModule(MAKEINTRESOURCEA(m_templateId), RT_DIALOG);
    if (module == nullptr) return nullptr;
    return ::CreateDialogParamA(module, MAKEINTRESOURCEA(m_templateId), parent, StaticDialogProc,
                                reinterpret_cast<LPARAM>(this));
}

bool CDialog::Create(HWND parent)
{
    if (parent != nullptr) m_parent = parent;
    m_modal = false;
    return CreateFromTemplate(m_parent) != nullptr;
}

INT_PTR CDialog::DoModal()
{
    // The owner is the parent's top-level window; it is disabled while the
    // dialog runs, as the system's modal dialogs do.
    HWND owner = m_parent != nullptr ? ::GetAncestor(m_parent, GA_ROOT) : nullptr;
    m_modal = true;
    m_result = IDCANCEL;
    if (CreateFromTemplate(owner) == nullptr) {
        m_modal = false;
        return -1;
    }
    // An owner that was already disabled stays disabled afterwards.
    bool reenable = owner != nullptr && ::IsWindowEnabled(owner);
    if (reenable) ::EnableWindow(owner, FALSE);
    // OnInitDialog may already have ended or destroyed the dialog, so it is shown only if neither
    // happened.
    if (!m_ended && IsWindow()) ShowWindow(SW_SHOW);
    // A false return means the loop met WM_QUIT; a dialog not ended by EndDialog then counts as
    // cancelled.
    bool quit = !CWinApp::RunModalLoop([this] { return m_ended || !IsWindow(); });
    if (quit && !m_ended) m_result = IDCANCEL;
    if (reenable) ::EnableWindow(owner, TRUE);
    if (IsWindow()) {
        // Hand the activation back before the window goes, or it lands elsewhere.
        if (owner != nullptr && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
        DestroyWindow();
    }
    m_modal = false;
    return m_result;
}

void CDialog::EndDialog(INT_PTR result)
{
    m_result = result;
    m_ended = true;
    // DoModal destroys a modal dialog once its loop ends, while a modeless one is destroyed here
    // at once.
    if (m_modal) {
        // Wakes the modal loop so that it sees the end.
        if (m_hWnd != nullptr) ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    } else if (m_hWnd != nullptr) {
        DestroyWindow();
    }
}

void CDialog::BindText(int id, std::string& value, size_t maxLength)
{
    m_bindings.push_back({id, &value, nullptr, nullptr, maxLength, 0, 0});
}

void CDialog::BindNumber(int id, int& value, int minimum, int maximum)
{
    m_bindings.push_back({id, nullptr, &value, nullptr, 0, minimum, maximum});
}

void CDialog::BindCheck(int id, int& value)
{
    m_bindings.push_back({id, nullptr, nullptr, &value, 0, 0, 2});
}

bool CDialog::ExchangeData(bool fromControls)
{
    if (m_hWnd == nullptr) return false;
    if (!fromControls) {
        for (const Binding& b : m_bindings) {
            HWND control = GetDlgItem(b.id);
            if (b.check != nullptr) {
                ::SendMessageA(control, BM_SETCHECK, WPARAM(*b.check), 0);
            } else if (b.text != nullptr) {
                ::SetWindowTextA(control, b.text->c_str());
                if (b.maxLength != 0) ::SendMessageA(control, EM_LIMITTEXT, b.maxLength, 0);
            } else {
                ::SetWindowTextA(control, std::to_string(*b.number).c_str());
            }
        }
        return true;
    }
    // Every value is checked before any member changes.
    std::vector<std::string> texts;
    std::vector<long> numbers;
    for (const Binding& b : m_bindings) {
        HWND control = GetDlgItem(b.id);
        if (b.check != nullptr) {
            texts.emplace_back();
            // Check boxes are never rejected; their state goes into numbers, and an empty string
            // keeps texts aligned with m_bindings.
            numbers.push_back(long(::SendMessageA(control, BM_GETCHECK, 0, 0)));
            continue;
        }
        int length = ::GetWindowTextLengthA(control);
        std::string text(size_t(length) + 1, '\0');
        // GetWindowTextA returns the count copied without the terminator; a failure's 0 gives an
        // empty string.
        text.resize(size_t(std::max(0, ::GetWindowTextA(control, text.data(), length + 1))));
        if (b.text != nullptr) {
            if (b.maxLength != 0 && text.size() > b.maxLength) text.resize(b.maxLength);
            texts.push_back(text);
            numbers.push_back(0);
            continue;
        }
        const char* begin = text.c_str();
        while (*begin == ' ') ++begin;
        char* end = nullptr;
        // errno is cleared so an ERANGE from strtol can be told apart. For example, with a range
        // of 0 to 100, " 42 " passes, while "4x", "" or "101" select the control's text and fail.
        errno = 0;
        long number = std::strtol(begin, &end, 10);
        while (end != nullptr && *end == ' ') ++end;
        if (*begin == '\0' || errno != 0 || *end != '\0' || number < b.minimum || number > b.maximum) {
            ::SetFocus(control);
            ::SendMessageA(control, EM_SETSEL, 0, -1);
            return false;
        }
        texts.emplace_back();
        numbers.push_back(number);
    }
    // Reached only when every number passed, so all members change together.
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings[i].text != nullptr) *m_bindings[i].text = texts[i];
        else if (m_bindings[i].check != nullptr) *m_bindings[i].check = int(numbers[i]);
        else *m_bindings[i].number = int(numbers[i]);
    }
    return true;
}

bool CDialog::PreTranslateMessage(MSG* msg)
{
    return ::IsDialogMessageA(m_hWnd, msg) != FALSE;
}

BOOL CDialog::OnInitDialog()
{
    ExchangeData(false);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed exchange keeps the dialog open, with the focus on the bad control.
    if (ExchangeData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(UINT id, UINT code, HWND control)
{
    // Only clicks on OK and Cancel are handled here; anything else is reported back as unhandled.
    if (code != BN_CLICKED) return false;
    if (id == IDOK) OnOK();
    else if (id == IDCANCEL) OnCancel();
    else return false;
    return true;
}

LRESULT CDialog::Default(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The dialog manager's own handling runs after the procedure says FALSE.
    m_unhandled = true;
    // The 0 is ignored: StaticDialogProc sees m_unhandled and returns FALSE.
    return 0;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(msg, wParam, lParam);
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CDialog* self = nullptr;
    if (msg == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lParam);
        if (self == nullptr || self->m_hWnd != nullptr) return FALSE;
        self->Bind(hwnd);
        self->JoinPreTranslate();
    } else {
        self = static_cast<CDialog*>(FromHandle(hwnd));
    }
    if (self == nullptr) return FALSE;
    // Unbinding at the last message means no virtual call reaches the object once its window is
    // gone; PostNcDestroy runs only after that.
    if (msg == WM_NCDESTROY) {
        self->Unbind();
        self->PostNcDestroy();
        return FALSE;
    }
    // The flag is saved and restored around the call, so a message sent while another is being
    // handled keeps its own unhandled state.
    bool outer = self->m_unhandled;
    self->m_unhandled = false;
    LRESULT result = self->WindowProc(msg, wParam, lParam);
    // The handler may have destroyed the window and, with it, the object.
    if (FromHandle(hwnd) != self) return TRUE;
    bool unhandled = self->m_unhandled;
    self->m_unhandled = outer;
    if (unhandled) return FALSE;
    // These messages return their result directly from the dialog procedure; every other result
    // goes into DWLP_MSGRESULT, with TRUE meaning handled.
    switch (msg) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return INT_PTR(result);
    default:
        ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
}
