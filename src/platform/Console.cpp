// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Console.h"

#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include "platform/WinApi.h"

#include <fcntl.h>
#include <io.h>
#endif

namespace hx::console {

qsizetype wholeCharacters(QByteArrayView bytes)
{
    // Only the last three bytes can start a character that is still missing bytes.
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        int length = 1;
        if ((byte & 0xE0) == 0xC0)
            length = 2;
        else if ((byte & 0xF0) == 0xE0)
            length = 3;
        else if ((byte & 0xF8) == 0xF0)
            length = 4;
        return length > back ? size - back : size;
    }
    return size;
}

#ifdef Q_OS_WIN
namespace {

// Writes UTF-8 text to a console as UTF-16 through WriteConsoleW. A character split across two writes
// is held until its last byte comes.
class ConsoleDevice : public QIODevice
{
public:
    explicit ConsoleDevice(HANDLE console) : m_console(console) {}
    ~ConsoleDevice() override { close(); }

    bool isSequential() const override { return true; }

    void close() override
    {
        if (!m_pending.isEmpty()) {
            // What never became a character is shown as one replacement character.
            writeText(QString::fromUtf8(m_pending));
            m_pending.clear();
        }
        QIODevice::close();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        m_pending.append(data, size);
        const qsizetype whole = wholeCharacters(m_pending);
        if (whole > 0) {
            if (!writeText(QString::fromUtf8(m_pending.constData(), whole)))
                return -1;
            m_pending.remove(0, whole);
        }
        return size;
    }

private:
    bool writeText(const QString &text)
    {
        // Older consoles refuse very long single writes: a few thousand characters at a time.
        constexpr qsizetype kChunk = 8192;
        for (qsizetype at = 0; at < text.size();) {
            qsizetype length = std::min(kChunk, text.size() - at);
            if (length < text.size() - at && text.at(at + length - 1).isHighSurrogate())
                --length; // keep a surrogate pair together
            DWORD written = 0;
            if (!WriteConsoleW(m_console, text.utf16() + at, static_cast<DWORD>(length), &written, nullptr) ||
                written == 0)
                return false;
            at += written;
        }
        return true;
    }

    HANDLE m_console;
    QByteArray m_pending;
};

} // namespace
#endif

std::unique_ptr<QIODevice> openStandardStream(std::FILE *stream)
{
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        auto console = std::make_unique<ConsoleDevice>(handle);
        console->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return console;
    }
    // Redirected: the bytes go out as they are, without the C runtime's CR before each LF.
    _setmode(_fileno(stream), _O_BINARY);
#endif
    auto file = std::make_unique<QFile>();
    if (!file->open(stream, QIODevice::WriteOnly))
        return nullptr;
    return file;
}

} // namespace hx::console
