#pragma once

#include <QWidget>

/// One row of the similar-record chooser.
class choiceelement : public QWidget
{
    Q_OBJECT

public:
    /// The description is rich text. A percentage of -1 hides the similarity bar.
    choiceelement(quint64 id, const QString &title, const QString &description, const QString &picture, int percent,
                  QWidget *parent = nullptr);

signals:
    void selected(quint64 id);

public slots:
    void select();

private:
    quint64 m_id;
};
