// Resource ids of Fennick.dll, the settings pages' picture library: PNG files stored as
// RT_RCDATA in English (United States). The pages load them with the DLL opened as a data
// file.
#pragma once

#define IDR_PNG_SCREEN 1000          /* 134 x 123, the position preview's screen */
#define IDR_PNG_TAGS 1001            /* 32 x 32 */
#define IDR_PNG_WINDOW_ARROWS 1002   /* 32 x 32 */
#define IDR_PNG_LABEL 1003           /* 32 x 32 */
#define IDR_PNG_WINDOW_EXCLUDE 1004  /* 32 x 32 */
#define IDR_PNG_GEAR 1005            /* 32 x 32 */
