#pragma once
// The root class of the window framework's objects and the exceptions with
// which the framework answers misuse. Header only: portable code derives from
// it as well as the Windows modules.

#include <exception>

class CObject {
public:
    virtual ~CObject() = default;
};

// Thrown before any change when an operation is handed an invalid argument
// (an index out of range, a negative count).
class CInvalidArgumentException : public std::exception {
public:
    const char* what() const noexcept override { return "invalid argument"; }
};

// Thrown when an allocation the framework asked for fails.
class COutOfMemoryException : public std::exception {
public:
    const char* what() const noexcept override { return "out of memory"; }
};

// Thrown when a window resource (a window class, a dialog template) that an
// operation needs cannot be had.
class CResourceException : public std::exception {
public:
    const char* what() const noexcept override { return "resource failure"; }
};
