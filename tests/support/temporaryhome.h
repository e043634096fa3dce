#pragma once

#include <QTemporaryDir>

/// Keeps a process and its children away from the user's files, locale and display. Build it before the Application.
class TemporaryHome
{
public:
    TemporaryHome();

private:
    QTemporaryDir m_directory;
};
