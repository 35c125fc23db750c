#pragma once
// The link-like command button of the project's form: a small blue dot and the caption in blue,
// underlined, bold while the mouse pointer is over it.

#include <QAbstractButton>

class CAktionButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CAktionButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
