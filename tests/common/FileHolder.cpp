// file_holder PATH READY QUIT: keeps PATH open for writing, sharing it for
// reading only, from READY until QUIT is signalled, as a running program
// holds its own file.
#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    HANDLE file = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE quit = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    if (ready == nullptr || quit == nullptr) return 1;
    SetEvent(ready);
    WaitForSingleObject(quit, 120000);
    CloseHandle(file);
    return 0;
}
