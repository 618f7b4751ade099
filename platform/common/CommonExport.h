#pragma once
// Classes of the common library are exported by name from common.dll. The
// portable part is also a static library for the host's tests and for
// programs that carry their own copy (the updater reads Huffman-coded files
// without loading the DLL): those see plain declarations.
//
// common.dll has no DllMain and keeps no process-wide state: every service is
// an object its user makes and ends (a worker thread ends with its object).

#if defined(_WIN32) && defined(COMMON_BUILDING)
#define COMMON_CLASS __declspec(dllexport)
#elif defined(_WIN32) && !defined(COMMON_STATIC)
#define COMMON_CLASS __declspec(dllimport)
#else
#define COMMON_CLASS
#endif
