/*
 * Entry point: runs the tool application and returns its exit code.
 */
#include "InitToolApp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CInitToolApp app;
    return app.Run();
}
