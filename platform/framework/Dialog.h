#pragma once
// Modal and modeless dialogs from a template in the constructing module (or
// an in-memory template), with data exchange between controls and members.
// The object is bound at WM_INITDIALOG and unbound at WM_NCDESTROY, before
// any virtual call could reach a half-destroyed object.

#include "Wnd.h"

#include <climits>
#include <string>
#include <vector>

class HUBFRAME_API CDialog : public CWnd {
public:
    // `module` defaults to the module whose code constructs the dialog; a
    // null module takes the template from the program or an extension
    // library (HubFindResourceModule).
    explicit CDialog(UINT templateId, HWND parent = nullptr, HINSTANCE module = HUB_THIS_MODULE);
    // A template built in memory; it must outlive the dialog's creation.
    explicit CDialog(const DLGTEMPLATE* memoryTemplate, HWND parent = nullptr, HINSTANCE module = HUB_THIS_MODULE);

    // Runs the dialog in the framework's modal loop (so the pre-translation
    // chain and nested loops keep working); the result of EndDialog, or -1
    // when the dialog could not be created. WM_QUIT ends it with IDCANCEL.
    virtual INT_PTR DoModal();
    bool Create(HWND parent = nullptr);  // modeless
    void EndDialog(INT_PTR result);

    // Data exchange: members bound to controls by id.
    void BindText(int id, std::string& value, size_t maxLength = 0);
    void BindNumber(int id, int& value, int minimum = INT_MIN, int maximum = INT_MAX);
    // A check box: 0 unticked, 1 ticked, 2 indeterminate.
    void BindCheck(int id, int& value);
    // fromControls: read the controls into the members, checking numbers; on
    // a bad number the control gets the focus and the members keep their old
    // values. Otherwise the members fill the controls.
    bool ExchangeData(bool fromControls);

    bool PreTranslateMessage(MSG* msg) override;
    INT_PTR GetResult() const { return m_result; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

    // TRUE lets the system focus the first control.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND CreateFromTemplate(HWND parent);

    UINT m_templateId;
    const DLGTEMPLATE* m_memoryTemplate = nullptr;
    HWND m_parent;
    HINSTANCE m_module;
    INT_PTR m_result = IDCANCEL;
    bool m_modal = false;
    bool m_ended = false;
    bool m_unhandled = false;  // set by Default() during a dialog message

private:
    struct Binding {
        int id;
        std::string* text;
        int* number;
        int* check;
        size_t maxLength;
        int minimum, maximum;
    };
    std::vector<Binding> m_bindings;
};
