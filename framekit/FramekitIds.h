#pragma once
// Resource numbers of framekit's templates and their controls, read by
// framekit.rc and the code. Several dialogs use one control number for
// different controls; each name says which.

#define IDD_EXPRESSION 148

// The chat settings dialogs.
#define IDD_CHAT_PREFIX 139
#define IDD_CHAT_FONT 140
#define IDD_USER_INOUT 141
#define IDD_CHAT_COMMAND_USED 142
#define IDD_CHAT_MESSAGE_FILTER 143
#define IDD_CHAT_COMMAND_EDIT 144
#define IDD_CHAT_PREFIX_EDIT 146
#define IDD_USER_DISPLAY 147
#define IDD_CHAT_COMMAND 191
#define IDD_CHAT_COMMAND_FIND 192

// The command manager (191) and the prefix manager (139).
#define IDC_SEARCH 3
#define IDC_SEARCH_NEXT 4
#define IDC_PREFIX_LIST 1027
#define IDC_DELETE 1091
#define IDC_EDIT_ELEMENT 1172
#define IDC_ADD_ELEMENT 1173
#define IDC_COMMAND_LIST 1174
#define IDC_PREVIEW 1175
#define IDC_TO_OTHER_CHECK 1185
#define IDC_SAVE_AS 1227

// The command editor (144) and the search (192).
#define IDC_COMMAND_NAME 1176
#define IDC_COMMAND_TO_SELF 1177
#define IDC_COMMAND_TO_OTHER 1178
#define IDC_FIND_KEYWORD 1179

// The prefix editor (146).
#define IDC_PREFIX_EDIT_PREVIEW 1184
#define IDC_PREFIX_TAG 1188
#define IDC_PREFIX_CONTENT 1189

// The commands in use (142).
#define IDC_USED_LIST 1222
#define IDC_MOVE_UP 1225
#define IDC_MOVE_DOWN 1226

// The message filter (143).
#define IDC_FILTER_INOUT 1185
#define IDC_FILTER_NORMAL 1186
#define IDC_FILTER_NOT_FRIEND 1187
#define IDC_FILTER_DETEST 1189

// The chat font (140).
#define IDC_FONT_FACE 1190
#define IDC_FONT_SIZE 1191
#define IDC_FONT_BOLD 1192
#define IDC_FONT_ITALIC 1193
#define IDC_FONT_UNDERLINE 1194
#define IDC_FONT_COLOUR 1195

// The greetings (141).
#define IDC_SHOW_INOUT 1185
#define IDC_ENTER_TEXT 1188
#define IDC_LEAVE_TEXT 1193

// The user display (147): per category a check box, a text-colour button, a
// back-colour button and a sample, in the category order of the profile.
#define IDC_DISPLAY_DEFAULT 1194
#define IDC_DISPLAY_FRIEND 1195
#define IDC_DISPLAY_GUEST 1196
#define IDC_DISPLAY_LEAGUE 1197
#define IDC_DISPLAY_UNFINISHED 1198
#define IDC_DISPLAY_DETEST 1199
#define IDC_TEXT_FRIEND 1200
#define IDC_TEXT_GUEST 1201
#define IDC_TEXT_LEAGUE 1202
#define IDC_TEXT_UNFINISHED 1203
#define IDC_TEXT_DETEST 1204
#define IDC_BACK_FRIEND 1205
#define IDC_BACK_GUEST 1206
#define IDC_BACK_LEAGUE 1207
#define IDC_BACK_UNFINISHED 1208
#define IDC_BACK_DETEST 1209
#define IDC_SAMPLE_FRIEND 1210
#define IDC_SAMPLE_GUEST 1211
#define IDC_SAMPLE_LEAGUE 1212
#define IDC_SAMPLE_UNFINISHED 1213
#define IDC_SAMPLE_DETEST 1214
#define IDC_DISPLAY_FLAG 1215
#define IDC_TEXT_FLAG 1216
#define IDC_BACK_FLAG 1217
#define IDC_SAMPLE_FLAG 1218
