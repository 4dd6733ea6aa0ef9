# The Windows program runs from one folder: listweave.exe beside the Qt and mingw-w64 runtime
# libraries, with Qt's platform, style and image-format plugins in folders of their own. The build
# folder's bin/ is laid out the same way, so that the tests run under Wine as the program will run
# on Windows, and installing gives the folder that the zip and the installer carry.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(listweave_qt_libraries Qt6Core Qt6Gui Qt6Widgets Qt6Concurrent)
set(listweave_qt_plugins platforms/qwindows.dll styles/qwindowsvistastyle.dll
    imageformats/qgif.dll imageformats/qico.dll imageformats/qjpeg.dll)

# The compiler's own runtime libraries, found where the compiler looks for them.
set(listweave_mingw_runtime)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
        find_file(found_${library} ${library} PATHS /usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32/lib NO_DEFAULT_PATH)
        set(found ${found_${library}})
    endif()
    if(NOT EXISTS "${found}")
        message(FATAL_ERROR "The mingw-w64 runtime library ${library} was not found")
    endif()
    list(APPEND listweave_mingw_runtime ${found})
endforeach()

set(listweave_qt_prefix ${QT6_INSTALL_PREFIX})
set(listweave_runtime_files ${listweave_mingw_runtime})
foreach(library ${listweave_qt_libraries})
    list(APPEND listweave_runtime_files ${listweave_qt_prefix}/${QT6_INSTALL_BINS}/${library}.dll)
endforeach()

# Into the build folder: the tests need Qt Test and the offscreen platform as well.
file(COPY ${listweave_runtime_files} ${listweave_qt_prefix}/${QT6_INSTALL_BINS}/Qt6Test.dll
     DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
foreach(plugin ${listweave_qt_plugins} platforms/qoffscreen.dll)
    get_filename_component(folder ${plugin} DIRECTORY)
    file(COPY ${listweave_qt_prefix}/${QT6_INSTALL_PLUGINS}/${plugin}
         DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder})
endforeach()

# Into the installed folder: what the program needs, nothing for the tests.
install(FILES ${listweave_runtime_files} DESTINATION .)
foreach(plugin ${listweave_qt_plugins})
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES ${listweave_qt_prefix}/${QT6_INSTALL_PLUGINS}/${plugin} DESTINATION ${folder})
endforeach()

# Qt's own texts in Chinese (the buttons of its dialogs), from the translations Debian ships for
# every system, and a qt.conf that has Qt look for plugins and translations beside the program.
find_file(listweave_qtbase_chinese qtbase_zh_CN.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT listweave_qtbase_chinese)
    message(FATAL_ERROR "qtbase_zh_CN.qm was not found: install qt6-translations-l10n")
endif()
file(WRITE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
file(COPY ${listweave_qtbase_chinese} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/qt.conf DESTINATION .)
install(FILES ${listweave_qtbase_chinese} DESTINATION translations)
