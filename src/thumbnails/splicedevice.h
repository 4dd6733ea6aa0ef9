#pragma once

#include <QIODevice>
#include <QList>

#include <utility>

// Stretches of another device read one after the other as one file, without copying them: a PNG
// without some of its chunks, for its decoder. The other device is read from where it was when
// this was made, and must outlive it.
class SplicedDevice : public QIODevice
{
public:
    // spans: (offset, size) from the source's position, in order.
    SplicedDevice(QIODevice *source, QList<std::pair<qint64, qint64>> spans);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_source;
    qint64 m_base;
    QList<std::pair<qint64, qint64>> m_spans;
    qint64 m_size = 0;
};
