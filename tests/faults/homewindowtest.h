#pragma once

#include "mainwindowtest.h"

#include <QLabel>
#include <QPushButton>

/// The main window on its home page, for the tests of this folder.
class HomeWindowTest : public MainWindowTest
{
protected:
    /// Clicks a button of the cellars page, by its English text.
    void pressMenu(const char *english) const
    {
        const QString text = QCoreApplication::translate("CavesWidget", english);
        QPushButton *found = nullptr;
        TRY_VERIFY(found = [&]() -> QPushButton * {
            for (QPushButton *button : widget("mi_gerer")->findChildren<QPushButton *>()) {
                if (button->text() == text && button->isVisible())
                    return button;
            }
            return nullptr;
        }());
        click(found);
    }
};
