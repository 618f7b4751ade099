/*
 * Deletes every item, ignoring anything a delete throws, then empties the pool.
 */
#include "UserItemPool.h"

#include "UserItem.h"

void DeleteUserItemPool(CUserItemPool& pool)
{
    for (int i = 0; i < pool.GetCount(); ++i) {
        try {
            delete pool[i];
        } catch (...) {
        }
    }
    pool.RemoveAll();
}
