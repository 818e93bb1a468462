#pragma once

#include <QStringList>
#include <QTimeEdit>

// A time edit that chooses its display format from a list by the hours it has to show (those of
// its maximum time when the dynamic property "forceMaxtimeFormat" is true, else of its time) and
// steps its millisecond section by a configurable amount.
class MTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit MTimeEdit(QWidget* parent = nullptr);
    ~MTimeEdit() override;

    void setDisplayFormatList(const QStringList& formats);
    QStringList displayFormatList() const;
    void setMSecStep(int msecs);
    int mSecStep() const;
    void setMaximumTime(const QTime& time);
    void stepBy(int steps) override;

private:
    void chooseFormat();

    QStringList m_formats;
    int m_msecStep = 1;
};
