#pragma once
// The chat command manager's list: name, text to others, text to self; the
// player's own commands stay above the default ones in every order.

#include "ChatElementListCtrl.h"

class CCmdListCtrl : public CChatElementListCtrl {
public:
    CCmdListCtrl() : CChatElementListCtrl(3, true) {}
};
