#pragma once
#include <QColor>
#include <QWidget>

namespace kewa::widgets {

// A filled panel with an outer and an inner bevel, each raised, lowered or absent, and
// an optional caption centred in it.
class BevelPanel : public QWidget {
    Q_OBJECT

public:
    enum class Bevel { None, Raised, Lowered };

    explicit BevelPanel(QWidget* parent = nullptr);

    void setBevels(Bevel outer, Bevel inner);
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel m_outer = Bevel::Raised;
    Bevel m_inner = Bevel::None;
    QColor m_color{212, 208, 200};
    QString m_caption;
};

} // namespace kewa::widgets
