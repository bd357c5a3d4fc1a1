// The string array against a plain model of its rules: every keep-sorted Add lands after the
// elements equal to it, by the comparator as it is at that Add. The array may defer and batch
// those insertions; no answer may differ from the model's.
#include "../EngineTestSupport.h"
#include "collections/SStringArray.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using VorI::Engine::IStringArray;
using VorI::Engine::IStringComparator;
using S = VorI::Engine::StringBase;
using VorT::Texts;

// A plain vector and a sorted flag that follow the array's rules: keep-sorted Adds insert by the
// comparator as it is at that moment, other Adds append, and Set forgets the order.
class Model {
public:
    explicit Model(const IStringComparator* comparator) : cmp_(comparator) {}

    void Add(const std::string& value) {
        // keep_ is never changed, so an Add appends only after sorted_ has been cleared.
        if (sorted_ && keep_) {
            // upper_bound places the value after every element equal to it, so adding "A" to
            // {"a","b"} under NOCASE gives {"a","A","b"}.
            auto at = std::upper_bound(elements_.begin(), elements_.end(), value,
                                       [this](const std::string& a, const std::string& b) {
                                           return cmp_->IsLess(S(a.c_str()), S(b.c_str()));
                                       });
            elements_.insert(at, value);
            return;
        }
        // Nothing in Model sets sorted_ back to true, so once it is cleared every later Add
        // appends.
        elements_.push_back(value);
        // A one-element list keeps the flag, because it cannot be out of order.
        if (elements_.size() >= 2)
            sorted_ = false;
    }
    // An index out of range changes nothing, yet the flag is still cleared, as the array does for
    // any Set.
    void Set(int index, const std::string& value) {
        if (index >= 0 && index < static_cast<int>(elements_.size()))
            elements_[static_cast<std::size_t>(index)] = value;
        sorted_ = false;
    }
    // An out-of-range index is ignored, and removing an element cannot spoil the order, so the
    // flag stays as it was.
    void Erase(int index) {
        if (index >= 0 && index < static_cast<int>(elements_.size()))
            elements_.erase(elements_.begin() + index);
    }
    // A sorted list is searched by binary search for the first of a run of equal elements; an
    // unsorted one is scanned for the first equal element.
    int Find(const std::string& key) const {
        const S k(key.c_str());
        if (IsSorted()) {
            auto it = std::lower_bound(elements_.begin(), elements_.end(), key,
                                       [this](const std::string& a, const std::string& b) {
                                           return cmp_->IsLess(S(a.c_str()), S(b.c_str()));
                                       });
            // lower_bound gives the first element not less than the key; if the key is still less
            // than that element, no equal element exists.
            if (it == elements_.end() || cmp_->IsLess(k, S(it->c_str())))
                return -1;
            return static_cast<int>(it - elements_.begin());
        }
        for (std::size_t i = 0; i < elements_.size(); ++i)
            if (cmp_->IsEqual(S(elements_[i].c_str()), k))
                return static_cast<int>(i);
        return -1;
    }
    // Fewer than two elements count as sorted whatever the flag says, so an empty list whose flag
    // was cleared by Set still reports sorted.
    bool IsSorted() const { return elements_.size() < 2 || sorted_; }
    const std::vector<std::string>& Elements() const { return elements_; }

private:
    const IStringComparator* cmp_;
    std::vector<std::string> elements_;
    bool sorted_ = true;
    bool keep_ = true;
};

// Few distinct texts, so that equal elements (by case, by digit value) are common.
const char* const kTexts[] = {"a", "A", "b", "B", "a2", "A2", "a10", "a01", "", "z9", "Z10"};

TEST(StringArrayModelTest, KeepSortedAddsGiveTheModelsAnswersInEveryMode) {
    struct Row {
        IStringComparator::CompareType type;
        bool reverse;
    };
    // Each of the four comparison types is checked both forward and reversed.
    const Row rows[] = {
        {IStringComparator::EXACT, false},          {IStringComparator::EXACT, true},
        {IStringComparator::NOCASE, false},         {IStringComparator::NOCASE, true},
        {IStringComparator::NATURAL_NOCASE, false}, {IStringComparator::NATURAL_NOCASE, true},
        {IStringComparator::NATURAL, false},        {IStringComparator::NATURAL, true},
    };
    auto f = VorT::Factory();
    for (const auto& r : rows) {
        auto cmp = f->CreateStringComparator(r.type);
        cmp->SetReverseMode(r.reverse);
        // The array and the model share the same comparator object, so flipping reverse mode in op
        // 14 affects both of them.
        auto array = f->CreateStringArray("", cmp, true);
        Model model(cmp.get());
        // The seed is type*2+reverse, fixed for each row, so a failing step can be replayed.
        std::mt19937 random(static_cast<unsigned>(r.type) * 2 + r.reverse);
        auto text = [&] { return std::string(kTexts[random() % std::size(kTexts)]); };
        for (int step = 0; step < 400; ++step) {
            const std::string row = "type " + std::to_string(r.type) + " reverse " +
                                    std::to_string(r.reverse) + " step " + std::to_string(step);
            // op runs from 0 to 19: 0 to 12 make one Add, 13 makes 40 Adds and then reads, 14
            // flips reverse mode, 15 erases, 16 sometimes sets, and 17 to 19 only read.
            const unsigned op = random() % 20;
            // Mostly single Adds; now and then a long run of them between two reads, every
            // other one handed over at once.
            const int adds = op < 13 ? 1 : op == 13 ? 40 : 0;
            // On even steps the 40 values are gathered and handed over in one call, while the
            // model still adds them one by one in the same order.
            std::vector<S> run;
            for (int i = 0; i < adds; ++i) {
                const std::string v = text();
                if (adds > 1 && step % 2 == 0)
                    run.emplace_back(v.c_str());
                else
                    array->Add(v.c_str());
                model.Add(v);
            }
            if (!run.empty())
                dynamic_cast<VorC::Engine::SStringArray&>(*array).AddEach(std::move(run));
            if (op < 13)
                continue;
            // The flip is followed by no read, so the next Adds meet the new comparator before
            // anything is checked.
            if (op == 14) {
                // The shared comparator changes under the array, between two Adds.
                cmp->SetReverseMode(!cmp->IsReverseMode());
                continue;
            }
            if (op == 15) {
                // The index runs from 0 to 7 and can be past the end, which both the array and the
                // model must ignore.
                const int at = static_cast<int>(random() % 8);
                array->Erase(at);
                model.Erase(at);
            }
            // This runs on one op-16 step in five; Set without grow at 0 on an empty list changes
            // nothing, but the model's flag still drops.
            if (op == 16 && step % 5 == 0) {
                const std::string v = text();
                array->Set(0, v.c_str(), false);
                model.Set(0, v);
            }
            // Each read compares the Find result, the whole contents and the sorted flag against
            // the model.
            const std::string key = text();
            ASSERT_EQ(array->Find(key.c_str()), model.Find(key)) << row << " key " << key;
            ASSERT_EQ(Texts(array), model.Elements()) << row;
            ASSERT_EQ(array->IsSorted(), model.IsSorted()) << row;
        }
        EXPECT_EQ(Texts(array), model.Elements()) << "type " << r.type << " at the end";
    }
}

} // namespace
