#pragma once
#include <QWidget>

// Radio-button control placed on the forms.  Buttons with the same Group on one
// parent exclude each other.
class Optdot : public QWidget {
    Q_OBJECT
public:
    explicit Optdot(QWidget* parent = nullptr);

    bool Enabled() const { return isEnabled(); }
    void setEnabled_(bool on) { setEnabled(on); }
    int Group() const { return m_group; }
    void setGroup(int g) { m_group = g; }
    bool Value() const { return m_value; }
    void setValue(bool v);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& c) { m_caption = c; update(); }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    QSize sizeHint() const override;

private:
    int m_group = 0;
    bool m_value = false;
    QString m_caption;
};
