#pragma once

#include <QTemporaryDir>

/// Keeps a process and its children away from the user's files, locale and display. Build it before the Application.
/// With TAVERNOL_TEST_DESKTOP set, as tests/support/desktop.sh sets it, the display is kept.
class TemporaryHome
{
public:
    TemporaryHome();

private:
    QTemporaryDir m_directory;
};
