#pragma once

#include <QMainWindow>

/// The main window.
class pc : public QMainWindow
{
    Q_OBJECT

public:
    explicit pc(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QMainWindow(parent, flags) {}
};
