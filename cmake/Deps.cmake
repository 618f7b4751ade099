# Lua 5.1, zlib and minizip. On the host they are Debian's -dev packages; for
# Windows, zlib is libz-mingw-w64-dev and Lua and minizip are compiled here
# from Debian's source packages, unpacked by scripts/build-deps.sh.

if(WIN32)
  set(lua_dir ${HUB_DEPS_DIR}/lua5.1/src)
  set(zlib_dir ${HUB_DEPS_DIR}/zlib)
  if(NOT EXISTS ${lua_dir}/lapi.c OR NOT EXISTS ${zlib_dir}/contrib/minizip/unzip.c)
    message(FATAL_ERROR "Dependency sources missing under ${HUB_DEPS_DIR}: run scripts/setup.sh")
  endif()

  # The interpreter and its standard libraries as objects, so that the library
  # that links them exports Lua's whole API (LUA_BUILD_AS_DLL marks it).
  set(lua_sources lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes
      lparser lstate lstring ltable ltm lundump lvm lzio
      lauxlib lbaselib ldblib liolib lmathlib loslib ltablib lstrlib loadlib linit)
  list(TRANSFORM lua_sources PREPEND ${lua_dir}/)
  list(TRANSFORM lua_sources APPEND .c)
  # hub::lua_api is what code calling the interpreter compiles against; the
  # library that links hub::lua holds the interpreter.
  add_library(lua_api INTERFACE)
  target_compile_definitions(lua_api INTERFACE LUA_BUILD_AS_DLL)
  target_include_directories(lua_api SYSTEM INTERFACE ${lua_dir})
  add_library(hub::lua_api ALIAS lua_api)
  add_library(lua51 OBJECT ${lua_sources})
  target_link_libraries(lua51 PUBLIC lua_api)
  target_compile_options(lua51 PRIVATE -w)
  add_library(hub::lua ALIAS lua51)

  # The static library: the updater must hold no DLL of its own (it replaces
  # the DLLs beside it), and nothing else ships zlib1.dll.
  find_library(ZLIB_MINGW_STATIC NAMES libz.a REQUIRED)
  add_library(hub_zlib INTERFACE)
  target_link_libraries(hub_zlib INTERFACE ${ZLIB_MINGW_STATIC})
  add_library(hub::zlib ALIAS hub_zlib)

  add_library(minizip STATIC
    ${zlib_dir}/contrib/minizip/unzip.c
    ${zlib_dir}/contrib/minizip/ioapi.c)
  target_include_directories(minizip SYSTEM PUBLIC ${zlib_dir}/contrib/minizip)
  target_compile_definitions(minizip PRIVATE NOCRYPT)
  target_compile_options(minizip PRIVATE -w)
  target_link_libraries(minizip PUBLIC hub::zlib)
  add_library(hub::minizip ALIAS minizip)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  find_package(ZLIB REQUIRED)
  add_library(hub::lua ALIAS PkgConfig::LUA51)
  add_library(hub::lua_api ALIAS PkgConfig::LUA51)
  add_library(hub::minizip ALIAS PkgConfig::MINIZIP)
  add_library(hub::zlib ALIAS ZLIB::ZLIB)
endif()
