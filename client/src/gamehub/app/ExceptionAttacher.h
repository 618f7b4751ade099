#pragma once
// The crash guard around the program's entry: an exception that nothing
// handled writes "ERRORLOG.TXT" and a minidump "CRASH-<time>.DMP" beside the
// program and, when no debugger is attached and the crash reporter
// "incident.exe" is there, starts it by its full path with " /f:<program>".

// Runs entry under the guard and returns its result.
int RunWithExceptionAttacher(int (*entry)());
