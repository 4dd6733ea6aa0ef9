/*
 * Counts the live CodecSilence objects of each thread, and has Qt's log drop every message but
 * fatal ones from threads where that count is above zero.
 */
#include "codecsilence.h"

namespace {

thread_local int silences = 0;
QtMessageHandler passOn = nullptr;

void logUnlessSilenced(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Fatal messages pass even when silenced, so the previous handler still reports them.
    if (silences == 0 || type == QtFatalMsg)
        passOn(type, context, message);
}

} // namespace

void CodecSilence::installForProgram()
{
    passOn = qInstallMessageHandler(logUnlessSilenced);
    silenceStandardError();
}

bool CodecSilence::isSilenced()
{
    return silences > 0;
}

CodecSilence::CodecSilence()
{
    ++silences;
}

CodecSilence::~CodecSilence()
{
    --silences;
}
