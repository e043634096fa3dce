#pragma once

#include "mainwindowtest.h"

#include <QLabel>
#include <QPushButton>

/// The main window on its home page, for the tests of this folder.
class HomeWindowTest : public MainWindowTest
{
protected:
    CavesWidget::Page page() const { return home()->currentPage(); }

    void openWindow()
    {
        m_window = std::make_unique<pc>();
        m_window->show();
    }

    /// Waits for the start-up to end on that page. The form opens on the cellars page, which the start-up then fills.
    void settle(CavesWidget::Page expected)
    {
        TRY_VERIFY(!home()->isSynchronising() && page() == expected
                   && (expected != CavesWidget::CellarsPage || !widget<QLabel>("labelWelcome")->text().isEmpty()));
        dismissMessages();
    }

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
