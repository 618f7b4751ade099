#pragma once
// The room view's dialog template and its children's control ids (shared by
// gamehub.rc and the rooms' code; defines only, for the resource compiler).

#define IDD_ROOM_VIEW 105
// The sign picker; its list.
#define IDD_SYMBOL 113
#define IDC_SYMBOL_LIST 1000

// Children.
#define IDC_ROOM_TABLE_FRAME 100
#define IDC_ROOM_MATCH_PANEL 101
#define IDC_ROOM_VERTICAL_SPLITTER 1034
#define IDC_ROOM_TREE_SPLITTER 1237
#define IDC_ROOM_LIST_SPLITTER 1238
#define IDC_ROOM_USER_LIST 1061
#define IDC_ROOM_CHAT_INPUT 1035
#define IDC_ROOM_CHAT_MESSAGE 1004
#define IDC_ROOM_CHAT_MESSAGE2 1005
#define IDC_ROOM_SERVER_TREE 1032
#define IDC_ROOM_PROP_PANEL 1070

// The chat bar's buttons.
#define IDC_ROOM_CHAT_LAYOUT 1157
#define IDC_ROOM_EXPRESSION 1038
#define IDC_ROOM_COMMAND 1041
#define IDC_ROOM_PREFIX 1044
#define IDC_ROOM_OPTION 1046
#define IDC_ROOM_SPEAKER 1051
#define IDC_ROOM_RELATED 1048
#define IDC_ROOM_MANAGE 1055
#define IDC_ROOM_SEND 1037
#define IDC_ROOM_PRIVATE 1056

// The room tool bar's buttons and the chat tool bar's.
#define IDC_ROOM_TOOL_CLOSE 1050
#define IDC_ROOM_TOOL_GREEN_CHANNEL 32796
#define IDC_ROOM_TOOL_SET 1053
#define IDC_ROOM_TOOL_FIND_USER 1047
#define IDC_ROOM_TOOL_SEARCH_CHAIR 1235
#define IDC_ROOM_TOOL_JOIN 1036
#define IDC_ROOM_CHAT_TOOL_COLOR 1042
#define IDC_ROOM_CHAT_TOOL_CLEAR 1045

// The table password dialog (CCypherDlg): its template and its edit.
#define IDD_CYPHER 104
#define IDC_CYPHER_PASSWORD 1005
// The quick join's second command (the tree's menu), beside the tool bar's.
#define IDM_ROOM_QUICK_JOIN 32795
