// Utf16StreamBuf: buffers wide characters and hands them on as UTF-16LE bytes.
#include "kit/Utf16StreamBuf.h"

// Collects wide characters in a fixed array and, when it is full, on sync or on destruction, turns
// them into bytes for a sink. This constructor wraps a FILE in such a sink, which fails for a null
// file or a short write, and keeps the pointer so that sync can flush the file as well.
Utf16StreamBuf::Utf16StreamBuf(FILE* file)
    : Utf16StreamBuf(ByteSink([file](const char* bytes, size_t count) {
          return file && fwrite(bytes, 1, count, file) == count;
      }))
{
    m_file = file;
}

Utf16StreamBuf::Utf16StreamBuf(ByteSink sink) : m_sink(std::move(sink))
{
    setp(m_units, m_units + kUnits);
}

Utf16StreamBuf::~Utf16StreamBuf()
{
    Flush();
}

// Writes the low byte first: 0x20AC becomes AC 20. The put area is reset before the sink runs, so
// units the sink refuses are dropped, not sent again.
bool Utf16StreamBuf::Flush()
{
    size_t units = static_cast<size_t>(pptr() - pbase());
    if (units == 0) {
        return true;
    }
    for (size_t i = 0; i < units; ++i) {
        unsigned value = static_cast<unsigned>(m_units[i]) & 0xFFFFu;
        m_bytes[2 * i] = static_cast<char>(value & 0xFF);
        m_bytes[2 * i + 1] = static_cast<char>(value >> 8);
    }
    setp(m_units, m_units + kUnits);
    return m_sink && m_sink(m_bytes, units * 2);
}

// Room is made first, then ch is stored; an eof argument only flushes.
Utf16StreamBuf::int_type Utf16StreamBuf::overflow(int_type ch)
{
    if (!Flush()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

// Copies in runs as long as the free room allows. The result counts characters taken into the
// buffer, which may not have reached the sink yet.
std::streamsize Utf16StreamBuf::xsputn(const char_type* text, std::streamsize count)
{
    std::streamsize written = 0;
    while (written < count) {
        if (pptr() == epptr() && !Flush()) {
            break;
        }
        std::streamsize room = epptr() - pptr();
        std::streamsize part = count - written < room ? count - written : room;
        traits_type::copy(pptr(), text + written, static_cast<size_t>(part));
        pbump(static_cast<int>(part));
        written += part;
    }
    return written;
}

int Utf16StreamBuf::sync()
{
    if (!Flush()) {
        return -1;
    }
    return m_file && fflush(m_file) != 0 ? -1 : 0;
}
