#pragma once

// Builds file fixtures byte by byte, independent of the program's writer:
//   ByteBuilder().u8(0xA0).u8(0x23).u8(0x45).u8(1).name16("Universal")...

#include <QByteArray>

#include <cstdint>
#include <cstring>

class ByteBuilder {
public:
    ByteBuilder& u8(int v) {
        bytes_.append(static_cast<char>(static_cast<uint8_t>(v)));
        return *this;
    }
    ByteBuilder& u16le(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    // Text of at most 16 bytes, zero-filled to 16.
    ByteBuilder& name16(const char* text) {
        const int len = static_cast<int>(std::strlen(text));
        Q_ASSERT(len <= 16);
        bytes_.append(text, len);
        return repeat(16 - len, 0);
    }
    ByteBuilder& repeat(int count, int v) {
        bytes_.append(count, static_cast<char>(static_cast<uint8_t>(v)));
        return *this;
    }
    // count bytes counting up from first (wrapping), so each differs from
    // its neighbours.
    ByteBuilder& run(int count, int first) {
        for (int i = 0; i < count; ++i)
            u8(first + i);
        return *this;
    }
    ByteBuilder& raw(const QByteArray& more) {
        bytes_.append(more);
        return *this;
    }

    int size() const { return static_cast<int>(bytes_.size()); }
    const QByteArray& bytes() const { return bytes_; }
    operator QByteArray() const { return bytes_; }

private:
    QByteArray bytes_;
};
