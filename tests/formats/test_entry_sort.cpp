/*
 * Checks the orders the file list puts names in against a plain model. Files go by extension, then
 * by name; folders go by name alone; both ignore case, and equal names keep their listing order. A
 * bubble sort over the same keys serves as the reference. Random names drawn from a small alphabet
 * are sorted both ways and compared by name and by the listing index each entry carries in its
 * size field. Further tests check that the two-name comparisons agree with the sorts, and that
 * dropRepeatedNames keeps only the first of names equal ignoring case, also against a list of
 * folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "formats/directory_tree.h"
#include "formats/entry_sort.h"

namespace {

// Each entry gets the middle field zero. After a sort that keeps ties in place, equal names come
// out with rising sizes, which the tests check.
std::vector<ListedName> listed(const std::vector<std::string>& names) {
    std::vector<ListedName> out;
    for (size_t i = 0; i < names.size(); ++i) {
        // The size keeps the listing order, to see that ties keep it.
        out.push_back(ListedName{names[i], 0, static_cast<uint32_t>(i)});
    }
    return out;
}

// Strips entries back to bare names so whole orders can be compared with one EXPECT_EQ.
std::vector<std::string> names(const std::vector<ListedName>& in) {
    std::vector<std::string> out;
    for (const ListedName& n : in) out.push_back(n.name);
    return out;
}

// The order as the requester has always made it: a bubble sort of keys compared ignoring case,
// swapping only strictly greater neighbours, so ties keep the listing order.
std::string fileKey(const char* name) {
    // Three spaces stand in for a missing extension, so "readme" keys as "   readme" and sorts
    // ahead of "c.cfg", keyed "cfgc.cfg". A name ending in a dot gets an empty extension, so "c."
    // keys as just "c.".
    const char* extension = nameExtension(name);
    return std::string(extension != nullptr ? extension : "   ") + name;
}
// The files flag picks the key: fileKey for files, the bare name for folders. Each pass carries
// the greatest remaining key to end - 1, so end shrinks by one per pass. A pass with no swap means
// the rest is in order.
void bubbleSort(std::vector<ListedName>* v, bool files) {
    for (size_t end = v->size(); end > 1; --end) {
        bool swapped = false;
        for (size_t i = 0; i + 1 < end; ++i) {
            std::string a = files ? fileKey((*v)[i].name.c_str()) : (*v)[i].name;
            std::string b = files ? fileKey((*v)[i + 1].name.c_str()) : (*v)[i + 1].name;
            if (compareNamesIgnoringCase(a.c_str(), b.c_str()) > 0) {
                std::swap((*v)[i], (*v)[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

TEST(EntrySort, FilesGoByExtensionThenNameIgnoringCase) {
    struct Case {
        std::vector<std::string> in, out;
    };
    // First case traced: "readme" has no extension and leads; then "cfg" < "cut" < "lmv". "b.LMV"
    // and "Z.lmv" share an extension ignoring case, so b comes before z. In the second case "10"
    // precedes "2" because names compare byte by byte, and '1' is below '2'.
    const Case cases[] = {
        {{"b.LMV", "a.CUT", "readme", "Z.lmv", "c.cfg"},
         {"readme", "c.cfg", "a.CUT", "b.LMV", "Z.lmv"}},
        // Digits and '_' sort before letters; upper and lower case are one.
        {{"walk.lmv", "_draft.lmv", "10.lmv", "2.lmv", "Walk2.LMV", "ANIM.lmv"},
         {"10.lmv", "2.lmv", "_draft.lmv", "ANIM.lmv", "walk.lmv", "Walk2.LMV"}},
        // The last dot names the extension; a name ending in a dot has an empty one.
        {{"a.tar.gz", "b.gz", "c.", "d"}, {"d", "c.", "a.tar.gz", "b.gz"}},
    };
    for (const Case& c : cases) {
        std::vector<ListedName> v = listed(c.in);
        sortFileNames(&v);
        EXPECT_EQ(c.out, names(v));
    }
}

TEST(EntrySort, FoldersGoByNameIgnoringCase) {
    // "Beta" is listed at index 0 and "beta" at 5, so after sorting their sizes must read 0 then
    // 5.
    std::vector<ListedName> v = listed({"Beta", "alpha", "_old", "2019", "Zed", "beta"});
    sortDirectoryNames(&v);
    EXPECT_EQ((std::vector<std::string>{"2019", "_old", "alpha", "Beta", "beta", "Zed"}), names(v));
    EXPECT_EQ(0u, v[3].size) << "equal keys keep the listing order";
    EXPECT_EQ(5u, v[4].size);
}

// The fixed seed makes every round repeatable. A count of 0 or 1 covers empty and single lists.
// The alphabet mixes case pairs, '_', '.', a digit, a space and '~', so names often tie ignoring
// case or carry several dots. sizeof alphabet - 1 leaves out the terminating zero byte.
TEST(EntrySort, MatchesTheBubbleSortOnRandomFolders) {
    std::mt19937 random(7);
    const char alphabet[] = "aAbB_.1 ~Zz";
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> in;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            std::string name;
            const int length = 1 + static_cast<int>(random() % 6);
            for (int k = 0; k < length; ++k) name += alphabet[random() % (sizeof alphabet - 1)];
            in.push_back(name);
        }
        for (bool files : {false, true}) {
            std::vector<ListedName> fast = listed(in), slow = listed(in);
            files ? sortFileNames(&fast) : sortDirectoryNames(&fast);
            bubbleSort(&slow, files);
            ASSERT_EQ(names(slow), names(fast))
                << "round " << round << (files ? " files" : " folders");
            // Names alone cannot tell apart two identical names that swapped places. The sizes,
            // holding listing indexes, can.
            for (size_t i = 0; i < fast.size(); ++i) ASSERT_EQ(slow[i].size, fast[i].size);
        }
    }
}

// The orders as comparisons of two names (used to merge sorted names and to find a name by
// halves) put every pair as the sorts put it.
TEST(EntrySort, TheComparisonsAgreeWithTheSorts) {
    // 300 names give 90,000 ordered pairs. Only signs are compared, since a comparison may return
    // any magnitude.
    std::mt19937 random(11);
    const char alphabet[] = "aAbB_.1 ~Zz";
    std::vector<std::string> in;
    for (int i = 0; i < 300; ++i) {
        std::string name;
        const int length = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k) name += alphabet[random() % (sizeof alphabet - 1)];
        in.push_back(name);
    }
    // (v > 0) - (v < 0) maps any int to -1, 0 or 1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const std::string& a : in) {
        for (const std::string& b : in) {
            const std::string ka = fileKey(a.c_str()), kb = fileKey(b.c_str());
            ASSERT_EQ(sign(compareNamesIgnoringCase(ka.c_str(), kb.c_str())),
                      sign(compareFileOrder(a.c_str(), b.c_str())))
                << "'" << a << "' '" << b << "'";
            ASSERT_EQ(sign(compareNamesIgnoringCase(a.c_str(), b.c_str())),
                      sign(compareDirectoryOrder(a.c_str(), b.c_str())));
        }
    }
    std::vector<ListedName> sorted = listed(in), byComparison = listed(in);
    sortFileNames(&sorted);
    // A stable sort using compareFileOrder as its less-than must give exactly the order of
    // sortFileNames, ties included.
    std::stable_sort(byComparison.begin(), byComparison.end(),
                     [](const ListedName& a, const ListedName& b) {
                         return compareFileOrder(a.name.c_str(), b.name.c_str()) < 0;
                     });
    EXPECT_EQ(names(sorted), names(byComparison));
}

TEST(EntrySort, RepeatedNamesAreDroppedKeepingTheFirst) {
    // "Misc" is listed before "misc", so it is the one kept. nullptr passes no folder list to
    // check against.
    std::vector<ListedName> folders = listed({"Misc", "anims", "misc"});
    sortDirectoryNames(&folders);
    dropRepeatedNames(&folders, nullptr);
    EXPECT_EQ((std::vector<std::string>{"anims", "Misc"}), names(folders));
    std::vector<ListedName> files =
        listed({"a.lmv", "b", "A.LMV", "MISC", "a.Lmv", "c", "ANIMS", "B"});
    sortFileNames(&files);
    // Sorted, the files read ANIMS, b, B, c, MISC, a.lmv, A.LMV, a.Lmv. ANIMS and MISC match
    // folders, and B, A.LMV and a.Lmv repeat earlier names, leaving b, c, a.lmv.
    dropRepeatedNames(&files, &folders);
    EXPECT_EQ((std::vector<std::string>{"b", "c", "a.lmv"}), names(files));
}

TEST(EntrySort, RepeatsAreDroppedOnRandomFolders) {
    // Against a plain test of every earlier name, on names that differ only in case.
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> in, taken;
        // Names of one to three characters from "aA.bB" collide often. About one in four goes to
        // taken, the folder list.
        for (int i = static_cast<int>(random() % 30); i > 0; --i) {
            std::string name;
            for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k)
                name += "aA.bB"[random() % 5];
            (random() % 4 == 0 ? taken : in).push_back(name);
        }
        std::vector<ListedName> folders = listed(taken), files = listed(in);
        sortDirectoryNames(&folders);
        dropRepeatedNames(&folders, nullptr);
        sortFileNames(&files);
        std::vector<std::string> expected;
        // Walks the sorted files and keeps a name only if no kept name and no folder equals it
        // ignoring case. The expected list is therefore already in sorted order.
        for (const ListedName& f : files) {
            bool seen = false;
            for (const std::string& e : expected)
                seen = seen || namesEqualIgnoringCase(e.c_str(), f.name.c_str());
            for (const std::string& t : taken)
                seen = seen || namesEqualIgnoringCase(t.c_str(), f.name.c_str());
            if (!seen) expected.push_back(f.name);
        }
        dropRepeatedNames(&files, &folders);
        ASSERT_EQ(expected, names(files)) << "round " << round;
    }
}

TEST(EntrySort, NamesCompareAsLowerCaseUnsignedBytes) {
    EXPECT_EQ(0, compareNamesIgnoringCase("Walk.LMV", "walk.lmv"));
    EXPECT_LT(compareNamesIgnoringCase("_", "a"), 0);
    EXPECT_LT(compareNamesIgnoringCase("_", "A"), 0) << "'A' maps to 'a', which is above '_'";
    EXPECT_LT(compareNamesIgnoringCase("z", "\xE9"), 0) << "bytes above 127 are unsigned";
    EXPECT_LT(compareNamesIgnoringCase("ab", "abc"), 0);
    EXPECT_TRUE(namesEqualIgnoringCase("[X]", "[x]"));
    // '@' and '`' differ by 32, as 'A' and 'a' do, yet they stay unequal.
    EXPECT_FALSE(namesEqualIgnoringCase("@", "`")) << "only A..Z are mapped";
}

}  // namespace
