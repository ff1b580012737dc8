/*
 * Builds a binary file in memory by appending to one growing buffer, with the wider integers split
 * into narrower ones, low half first.
 */
#pragma once

#include <QByteArray>
#include <cstdint>

// Appends little-endian integers to a byte buffer; the BMP, ICO and WAV writers share it.
class LeBytes {
  public:
    void u8(std::uint8_t v) { bytes_.append(static_cast<char>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xff));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xffff));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // The array of 5 admits a four-character literal with its terminator, which is not written.
    void tag(const char (&fourcc)[5]) { bytes_.append(fourcc, 4); }
    void raw(const QByteArray& data) { bytes_.append(data); }
    void zeros(qsizetype count) { bytes_.append(count, '\0'); }

    qsizetype size() const { return bytes_.size(); }
    // Refers to the internal buffer, so it must not outlive this object.
    const QByteArray& bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};
