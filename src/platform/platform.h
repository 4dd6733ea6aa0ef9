#pragma once

#include "browser.h"
#include "dialogbackend.h"
#include "drives.h"
#include "messagebox.h"
#include "programlauncher.h"
#include "registry.h"

// The facilities of the desktop that the program stands on. The program gets them from
// main(); tests hand in fakes that record what was asked.
struct Platform
{
    DialogBackend &dialogs;
    MessageBoxes &messages;
    Browser &browser;
    ProgramLauncher &launcher;
    Registry &registry;
    Drives &drives;
};
