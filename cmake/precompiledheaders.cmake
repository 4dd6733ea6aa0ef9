# Qt's headers are most of what each source file costs to compile. Each library parses the ones its
# files share once, in a precompiled header of its own, chosen by the highest Qt module it uses.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, to check that each file includes
# what it uses. The fuzz tree builds without them: it instruments only the libraries under test,
# and clang refuses a header precompiled with other instrumentation than the file's.
if(LISTWEAVE_FUZZ)
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()
set(listweave_core_headers
    <QByteArray> <QByteArrayView> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QList>
    <QObject> <QString> <QStringList> <QStringView>
    <algorithm> <functional> <memory> <optional> <utility>)
set(listweave_gui_headers ${listweave_core_headers}
    <QColor> <QImage> <QImageReader> <QPainter> <QPixmap>)
set(listweave_widgets_headers ${listweave_gui_headers}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QStyle>
    <QWidget>)
set(listweave_test_headers ${listweave_widgets_headers} <QTemporaryDir> <QTest>)

# A unity build (src/CMakeLists.txt) reads Qt's headers once a library already; there, loading a
# precompiled header of 130 to 170 MB costs more than reading them: the program's libraries
# precompile them only where each source compiles on its own (-DCMAKE_UNITY_BUILD=OFF).
# listweave_precompile_headers(<target> core|gui|widgets|test)
function(listweave_precompile_headers target level)
    if(NOT CMAKE_UNITY_BUILD)
        target_precompile_headers(${target} PRIVATE ${listweave_${level}_headers})
    endif()
endfunction()
# listweave_reuse_precompiled_headers(<target> <target that precompiles them>)
function(listweave_reuse_precompiled_headers target from)
    if(NOT CMAKE_UNITY_BUILD)
        target_precompile_headers(${target} REUSE_FROM ${from})
    endif()
endfunction()
