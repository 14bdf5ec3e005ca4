// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/name_order.h"

#include "platform/vcl/qt/open_dialog/file_names.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

// Sorts places rather than names: one comparison key is made for each name up front, and indexes
// are then sorted by those keys. Under the C locale a key is the folded name, compared byte by
// byte with digit runs taken as numbers; elsewhere it is the collator's sort key. Both paths end
// in the same sort, which settles equal keys by the names' own bytes.
bool IsDigit(char Byte) {
    return Byte >= '0' && Byte <= '9';
}

// `A` against `B` (both folded already): runs of digits by their value,
// other bytes by their code (UTF-8 keeps the order of code points).
int CompareNatural(std::string_view A, std::string_view B) {
    // Two positions, since equal numbers may differ in length: "a007" and "a7" match with i at 4
    // and j at 2.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < A.size() && j < B.size()) {
        if (IsDigit(A[i]) && IsDigit(B[j])) {
            // Leading zeros add no value. A run of zeros alone becomes empty, so "0" equals "00".
            while (i < A.size() && A[i] == '0') {
                ++i;
            }
            while (j < B.size() && B[j] == '0') {
                ++j;
            }
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < A.size() && IsDigit(A[endA])) {
                ++endA;
            }
            while (endB < B.size() && IsDigit(B[endB])) {
                ++endB;
            }
            // Without leading zeros the longer run is the larger number: "2" against "10" is 1
            // digit against 2, so -1. Nothing is converted, so no run can overflow.
            if (endA - i != endB - j) {
                return endA - i < endB - j ? -1 : 1;
            }
            if (const int digits = A.substr(i, endA - i).compare(B.substr(j, endB - j));
                digits != 0) {
                return digits;
            }
            i = endA;
            j = endB;
            continue;
        }
        if (A[i] != B[j]) {
            // Where char is signed, bytes from 0x80 up would otherwise sort before ASCII.
            return static_cast<unsigned char>(A[i]) < static_cast<unsigned char>(B[j]) ? -1 : 1;
        }
        ++i;
        ++j;
    }
    // What is left counts, not the whole length: "a007" comes before "a7b", with 0 bytes left
    // against 1.
    const std::size_t leftA = A.size() - i;
    const std::size_t leftB = B.size() - j;
    return leftA == leftB ? 0 : (leftA < leftB ? -1 : 1);
}

// `Name` with its case set aside: ASCII letters lowered in place, any other
// text folded as Unicode folds it.
std::string Folded(const std::string& Name) {
    const bool ascii = std::all_of(Name.begin(), Name.end(), [](char Byte) {
        return static_cast<unsigned char>(Byte) < 0x80;
    });
    if (!ascii) {
        const QByteArray folded = ShownName(Name).toCaseFolded().toUtf8();
        return {folded.constData(), static_cast<std::size_t>(folded.size())};
    }
    std::string folded = Name;
    for (char& byte : folded) {
        if (byte >= 'A' && byte <= 'Z') {
            byte = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return folded;
}

// Keys[i] must belong to Names[i].
template <typename Key, typename Compare>
std::vector<std::size_t> SortedBy(const std::vector<const std::string*>& Names,
                                  const std::vector<Key>& Keys, Compare Compared) {
    std::vector<std::size_t> order(Names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t A, std::size_t B) {
        const int compared = Compared(Keys[A], Keys[B]);
        // "A1" and "a01" have equal keys, so their bytes decide: "A1" comes first.
        return compared != 0 ? compared < 0 : *Names[A] < *Names[B];
    });
    return order;
}

} // namespace

std::vector<std::size_t> PersonOrder(const std::vector<const std::string*>& Names) {
    if (QLocale().language() == QLocale::C) {
        std::vector<std::string> keys;
        keys.reserve(Names.size());
        for (const std::string* name : Names) {
            keys.push_back(Folded(*name));
        }
        return SortedBy(Names, keys, [](const std::string& A, const std::string& B) {
            return CompareNatural(A, B);
        });
    }
    QCollator collator;
    // Set before any key is made, as a sort key holds the collator's settings of that moment.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(Names.size());
    for (const std::string* name : Names) {
        keys.push_back(collator.sortKey(ShownName(*name)));
    }
    return SortedBy(Names, keys, [](const QCollatorSortKey& A, const QCollatorSortKey& B) {
        return A.compare(B);
    });
}
