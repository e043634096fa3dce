#pragma once

#include <QUrl>
#include <QWidget>

#include <memory>

namespace Ui {
class infoelement;
}

/// One tasting comment of the portal's dashboard: its title and rating, a small picture, the text and its author.
class infoelement : public QWidget
{
    Q_OBJECT

public:
    /// A rating of -1 shows none.
    infoelement(const QString &title, const QString &comment, const QString &author, const QUrl &picture, int note,
                QWidget *parent = nullptr);
    ~infoelement() override;

private:
    std::unique_ptr<Ui::infoelement> ui;
};
