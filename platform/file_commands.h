// The framework's command ids of files and the application: the file
// commands of the application and of documents, the recent-file list and
// the end of the program. Both the window layer and the application base
// (which links no toolkit) speak them.
#pragma once

#include "platform/types.h"

inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_FILE_SAVE = 0xE103;
inline constexpr UINT ID_FILE_SAVE_AS = 0xE104;
inline constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
// The recent files, one command per place in the list.
inline constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
inline constexpr UINT ID_FILE_MRU_LAST = 0xE11F;
inline constexpr UINT ID_APP_EXIT = 0xE141;
