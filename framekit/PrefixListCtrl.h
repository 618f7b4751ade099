#pragma once
// The chat prefix manager's list: tag and content; default and own prefixes
// sort together.

#include "ChatElementListCtrl.h"

class CPrefixListCtrl : public CChatElementListCtrl {
public:
    CPrefixListCtrl() : CChatElementListCtrl(2, false) {}
};
