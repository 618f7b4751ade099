#pragma once
// What the chat command and chat prefix managers share: their list of chat
// elements, where a click on a row previews it, a double click chooses it
// and every change of the selection (a click, the keys, a search) sets the
// edit and delete buttons; and the choose (OK), edit, add and delete buttons.

#include "FramekitApi.h"
#include "SkinDialog.h"

class FRAMEKIT_API CChatElementDialog : public CSkinDialog {
protected:
    CChatElementDialog(UINT templateId, CWnd* parent, int listId);

    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;

    virtual void OnChoose() = 0;
    virtual void OnEdit() = 0;
    virtual void OnAdd() = 0;
    virtual void OnDelete() = 0;
    virtual void UpdateButtons() = 0;
    virtual void ShowPreview(int row) = 0;

private:
    int m_nListId;
};
