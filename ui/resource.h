#pragma once

// Resource ids of the main dialog and its controls.
#define IDD_MAIN 102
#define IDR_MAINFRAME 128
#define IDC_INPUT 1000
#define IDC_GENERATE 1001
#define IDC_GBK_CODE 1002
#define IDC_MATRIX 1004
#define IDC_FONT_PATH 1006
#define IDC_CHECK_FONT 1007
#define IDC_SCAN_MODE 1012
#define IDC_ABOUT 1018
#define IDC_FORMAT 1020
#define IDC_ASC_CODE 1021
