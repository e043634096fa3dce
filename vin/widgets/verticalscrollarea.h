#pragma once

#include <QScrollArea>

/// A scroll area that scrolls up and down only: it gives its content the whole of its width, and is never narrower
/// than the least width of that content, so that a column of a splitter or a layout keeps room for it.
class VerticalScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit VerticalScrollArea(QWidget *parent = nullptr);

    /// Scrolls this content, which keeps showing what lies under the area instead of a background of its own.
    void setContent(QWidget *content);

    QSize minimumSizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
