/*
 * Keeps a target user by id and by item. Whenever the item is missing, inactive or now carries
 * another id, it is resolved again through the user manager.
 */
#include "ManagerTarget.h"

#include "LobbyShell.h"
#include "RoomDialogIds.h"
#include "RoomDialogParts.h"

bool CManagerTarget::SetUserItem(IUnknownEx* user)
{
    m_pIUserItem = QueryRoomInterface<IUserItem>(user);
    m_dwUserID = m_pIUserItem != nullptr ? m_pIUserItem->GetUserID() : 0;
    return m_pIUserItem != nullptr;
}

bool CManagerTarget::SetUserManager(IUnknownEx* manager)
{
    m_pIUserManager = QueryRoomInterface<IClientUserManager>(manager);
    return m_pIUserManager != nullptr;
}

IUserItem* CManagerTarget::Current()
{
    // For a kept id of 1001 whose item now reports 1002, the item is looked up again by 1001;
    // without a user manager it becomes null.
    if (m_pIUserItem == nullptr || !m_pIUserItem->IsActive() || m_pIUserItem->GetUserID() != m_dwUserID)
        m_pIUserItem = m_pIUserManager != nullptr ? m_pIUserManager->FindUserItemByID(m_dwUserID) : nullptr;
    return m_pIUserItem;
}

void CManagerTarget::ShowOn(HWND dialog) const
{
    SetDlgItemInt(dialog, IDC_MANAGER_USER_ID, m_dwUserID, FALSE);
    // The name is shown empty when no item is kept.
    const std::string name =
        m_pIUserItem != nullptr ? std::string(FieldText(m_pIUserItem->GetUserRecord()->szName)) : std::string();
    SetDlgItemTextA(dialog, IDC_MANAGER_USER_NAME, name.c_str());
}
