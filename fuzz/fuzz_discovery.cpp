// Arbitrary datagrams through the discovery answer's validation and record walk:
// each as it came, and again with its check value made right, so that the walk
// sees the whole variety and not only what got past the check by chance.
#include "foundation/Crc16.h"
#include "racedata/DiscoveryPacket.h"

#include <QHostAddress>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
void Read(QByteArrayView datagram)
{
    const std::optional<TRDiscoveryAnswer> answer = ReadDiscoveryAnswer(datagram);
    if (!answer || answer->Address.isEmpty())
        return;
    // Whatever the datagram held, a reported address is a dotted IPv4 address.
    const QHostAddress address(answer->Address);
    if (address.protocol() != QAbstractSocket::IPv4Protocol ||
        address.toString() != answer->Address)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    Read(datagram);
    if (datagram.size() < DiscoveryPacket::HeaderSize)
        return 0;
    // Exactly as large as the datagram, so that a read past its end shows.
    std::vector<char> sealed(datagram.begin(), datagram.end());
    sealed[4] = 0;
    sealed[5] = 0;
    const quint16 check = CalcCrc16(QByteArrayView(sealed.data(), qsizetype(sealed.size())));
    sealed[4] = char(check & 0xFF);
    sealed[5] = char(check >> 8);
    Read(QByteArrayView(sealed.data(), qsizetype(sealed.size())));
    return 0;
}
