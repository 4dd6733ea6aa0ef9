#include "codecsilence.h"

// On Windows only Qt's log is silenced, not the C stream. The Qt that the Windows program ships
// decodes PNG and JPEG with the libraries built into it, which report through that log; and the C
// runtime offers no way to put a filter in front of its stderr stream for some threads only.
void CodecSilence::silenceStandardError()
{
}
