#pragma once

#include <QtGlobal>

// Image codecs speak of every flaw they find in a file: Qt's image plugins in its log, and the
// libraries beneath them (libpng's errors, libtiff) straight onto standard error. A flawed image
// only loses its thumbnail, so none of that reaches the user: whatever a thread says while a
// CodecSilence lives on it is dropped.
class CodecSilence
{
public:
    // Puts the program's log and standard error stream behind the silence, for the window and the
    // command line alike. Called once, before any thread decodes an image.
    static void installForProgram();

    CodecSilence();
    ~CodecSilence();
    Q_DISABLE_COPY_MOVE(CodecSilence)

    // Whether a CodecSilence lives on the calling thread.
    static bool isSilenced();

private:
    // Puts the C library's standard error stream behind the silence, where the system lets it.
    static void silenceStandardError();
};
