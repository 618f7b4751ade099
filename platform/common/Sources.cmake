# The portable sources of the common library, for the library itself and for
# the fuzz targets and benchmarks that compile them with their own flags.
set(HUB_COMMON_DIR ${CMAKE_CURRENT_LIST_DIR})
set(HUB_COMMON_PORTABLE_SOURCES
  ${HUB_COMMON_DIR}/FileAccess.cpp
  ${HUB_COMMON_DIR}/Huffman.cpp
  ${HUB_COMMON_DIR}/MD5Checksum.cpp
  ${HUB_COMMON_DIR}/Markup.cpp
  ${HUB_COMMON_DIR}/DataStorage.cpp
  ${HUB_COMMON_DIR}/ServiceThread.cpp
  ${HUB_COMMON_DIR}/Delicate.cpp)
