# cmake -DFROM=DIR -DTO=DIR -P CopyDlls.cmake: the libraries of the program
# folder beside a test that runs from a folder of its own.
file(GLOB dlls "${FROM}/*.dll")
file(COPY ${dlls} DESTINATION "${TO}")
