#pragma once
// Resource numbers of framekit's templates, read by framekit.rc and the code.

#define IDD_EXPRESSION 148
