#pragma once

#include "bottlegroups.h"
#include "ui_subheaderelement.h"

/// The header of a second-level group. Only a foldable one has a fold icon, a "Select" button and a count.
class SubHeaderElement : public QWidget
{
    Q_OBJECT

public:
    SubHeaderElement(const QString &title, const QPixmap &icon, bool foldable, bool foldOnClick,
                     QWidget *parent = nullptr);

    /// The picture that stands for vintages or for origins.
    static QPixmap iconOf(GroupHeading::Kind kind);

    QString title() const { return m_ui.lab_title->text(); }
    void setFoldIcon(bool folded);
    void refreshCount(int count);

signals:
    void selectItem();
    void foldToggled();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Ui::subheaderelement m_ui;
    bool m_foldOnClick;
};
