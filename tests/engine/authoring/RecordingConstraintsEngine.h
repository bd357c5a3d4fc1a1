// A constraints engine for the engine's and the manipulator's tests: it records every creating
// operation and removal with its arguments as one line of text ("AddNetTnm clk|[clk]|f.ucf"),
// makes the constraints itself, refuses the calls the test names, and answers the collection
// queries with what it holds (recording them too when asked). Not counted: it lives in the test and
// outlives the engine; it only logs the release of the engine's last reference.
#pragma once
#include "Cs/Cs_ConstraintSourceInfo.h"
#include "EceI/IExpandedConstraintsEngine.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace VorT {

// A TNM on the net or nets a pattern names, as the constraints file writes one.
inline std::unique_ptr<Cs_Constraint_TNM> NetTnm(const char* group, const char* net) {
    // The target is a NET type-name spec whose match name is the net, which is what
    // CollectNetConstraints compares against.
    return std::make_unique<Cs_Constraint_TNM>(
        group, std::make_unique<Cs_ResSpec_TypeName>("NET", Cs_ResSpec_TypeName::NET, net));
}

// Counts references and logs the last release under a name.
class LoggedCount : public CommonI::IRefCount {
public:
    // log may be null; then releases are counted but not logged.
    LoggedCount(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    // Answers only the reference-count interface; every other id gives null.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        return iid == CommonI::IRefCount::IID ? this : nullptr;
    }
    // Returns 1 as its status; only the count changes.
    CitI::Status AddReference() override {
        ++count_;
        return 1;
    }
    // Logs only the step from one to zero. Nothing is freed, since the counter is a member of its
    // owner, and a release below zero is not logged.
    CitI::Status Release() override {
        if (--count_ == 0 && log_)
            log_->push_back(name_ + " released");
        return 1;
    }
    // Writes the current count through the pointer and returns 1.
    CitI::Status GetReferenceCount(int* count) override {
        *count = count_;
        return 1;
    }
    // Lets tests read the count without going through the interface.
    int Count() const { return count_; }

private:
    std::string name_;
    std::vector<std::string>* log_;
    int count_ = 0;
};

// Owns every constraint it holds or makes, so the pointers it hands out stay valid until the
// recorder itself is destroyed, even after RemoveConstraint.
class RecordingConstraintsEngine : public EceI::IExpandedConstraintsEngine {
public:
    using Kinds = std::vector<EceI::ResSpecDesignObjectType>;
    using U = Cs_UnitValue;
    using K = EceI::ResSpecDesignObjectType;
    using Op = EceI::PeriodFactorOp;
    using Dir = EceI::OffsetDirection;
    using Timing = EceI::OffsetTiming;

    // log: where the last release of the engine's reference is written.
    explicit RecordingConstraintsEngine(std::vector<std::string>* log = nullptr)
        : count_("ece", log) {}

    // One line per creating call, removal or SetModified, in call order, plus query lines when
    // recordsQueries is set; tests clear it between steps.
    std::vector<std::string> calls;
    // A call is refused when its line begins with one of these ("" refuses every call).
    std::vector<std::string> refusing;
    // What the creating operations gave, in order.
    std::vector<Cs_Constraint*> made;

    // Also records each collection and text query with its arguments.
    bool recordsQueries = false;
    std::uint64_t revision = 0; // 0: the engine may keep nothing between lookups

    // Holds a constraint as if read from file ("": none), as the source kind, with its text.
    template <class C>
    C* Hold(std::unique_ptr<C> c, const std::string& file = "top.ucf",
            Cs_ConstraintSourceInfo::SRC_TYPE kind = Cs_ConstraintSourceInfo::SRC_UCF,
            const std::string& text = "") {
        // An empty file name adds no source file, so the source info gets a null file pointer;
        // otherwise it points at the file just added.
        if (!file.empty())
            files_.push_back(std::make_unique<Cs_SourceFile>(file));
        // Line and column are both 1; the source info lives in sources_, so the pointer set on the
        // constraint stays valid.
        sources_.push_back(std::make_unique<Cs_ConstraintSourceInfo>(
            kind, file.empty() ? nullptr : files_.back().get(), text, 1, 1));
        c->SetSourceInfo(sources_.back().get());
        // Keep makes the constraint live for lookups and removal but records no line and does not
        // add it to made, so a held constraint never counts as created.
        return Keep(std::move(c));
    }
    // Held under top.ngd with SRC_NETLIST, so tests can set netlist constraints beside UCF ones.
    template <class C> C* HoldFromNetlist(std::unique_ptr<C> c) {
        return Hold(std::move(c), "top.ngd", Cs_ConstraintSourceInfo::SRC_NETLIST);
    }
    // Checks membership in the live list only: a removed constraint is no longer held, though it
    // is still owned.
    bool Holds(const Cs_Constraint* c) const {
        return std::find(live_.begin(), live_.end(), c) != live_.end();
    }
    const LoggedCount& Count() const { return count_; }

    // The engine and base interface ids both give the recorder, and the reference-count id gives
    // the separate counter, so counting never touches the recorder's own lifetime.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == IExpandedConstraintsEngine::IID || iid == CitI::IInterface::IID)
            return this;
        return iid == CommonI::IRefCount::IID ? &count_ : nullptr;
    }
    // Records the flag but stores nothing; IsModified below always answers false.
    CitI::Status SetModified(bool modified) override {
        calls.push_back(std::string("SetModified ") + (modified ? "1" : "0"));
        return 1;
    }
    // The line is recorded before membership is checked, so removing an unheld constraint still
    // leaves a line and returns false. A held one leaves live_ but stays in owned_.
    bool RemoveConstraint(Cs_Constraint* c) override {
        calls.push_back("RemoveConstraint " + c->FormatAttribute());
        const auto at = std::find(live_.begin(), live_.end(), c);
        if (at == live_.end())
            return false;
        live_.erase(at);
        return true;
    }
    // The flag and filter only shape the recorded line; every live constraint is returned.
    Cs_ConstraintCollection CollectConstraints(bool flag, const Filter& filter) override {
        Query("CollectConstraints " + Describe(flag, filter));
        return Of(nullptr);
    }
    // The type is compared by the address of its type object, not by name.
    Cs_ConstraintCollection CollectConstraintsOfType(const Cs_ConstraintType& kind, bool flag,
                                                     const Filter& filter) override {
        Query("CollectConstraintsOfType " + Describe(flag, filter));
        return Of(&kind);
    }
    // Keeps constraints of the type whose target is a type-name spec whose match name equals the
    // net text exactly; a constraint with no target or another kind of target is skipped. For
    // example, NetTnm clk_grp on clk is found for net clk.
    Cs_ConstraintCollection CollectNetConstraints(const Text& net, const Cs_ConstraintType& kind,
                                                  bool flag, const Filter& filter) override {
        Query("CollectNetConstraints " + net.str() + " " + Describe(flag, filter));
        Cs_ConstraintCollection out;
        for (Cs_Constraint* c : Of(&kind)) {
            const auto* target = dynamic_cast<const Cs_ResSpec_TypeName*>(c->GetTargetResSpec());
            if (target && net.str() == target->GetMatchName())
                out.Items().push_back(c);
        }
        return out;
    }
    // Fixed answers, so tests can check only that the call was made and with which arguments.
    Text GetBlockConstraintText(const Text& a, const Text& b, bool flag, const Filter& f) override {
        Query("GetBlockConstraintText " + a.str() + " " + b.str() + " " + Describe(flag, f));
        return "block-text";
    }
    Text GetGlobalConstraintText(const Text& key) override {
        Query("GetGlobalConstraintText " + key.str());
        return "global-text";
    }

    // Takes ownership of clockNet at once, so it is deleted when the call returns, whether the
    // offset is accepted or refused; Make describes it before that.
    Cs_Constraint_Offset* AddAdvancedOffset(const Text& g, Dir d, const U& v, Timing m,
                                            const Text& c, const Text& o, int ph, const U* w,
                                            Cs_ResSpec_TypeName* clockNet, const Text& r, int e,
                                            int x, const Text& t) override {
        const std::unique_ptr<Cs_ResSpec_TypeName> owned(clockNet); // ours from the call on
        return Make("AddAdvancedOffset", Offset(d), g, d, v, m, c, o, ph, w, owned.get(), r, e, x,
                    t);
    }

    // File operations always succeed and report one file, top.ucf, without touching anything.
    bool SaveConstraints() override { return true; }
    bool SaveConstraintsAs(const Text&) override { return true; }
    bool IsModified() const override { return false; }
    int GetConstraintsFileCount() const override { return 1; }
    // Returns what the test set, 0 by default.
    std::uint64_t GetRevision() const override { return revision; }
    Text GetConstraintsFile(int) const override { return "top.ucf"; }

private:
    // Query lines go to calls only when asked for, so most tests compare creating calls alone.
    void Query(const std::string& line) {
        if (recordsQueries)
            calls.push_back(line);
    }
    // Gives 'flag=1 no-filter' when there is no filter; otherwise each filter string is followed
    // by ';' inside brackets, as in 'flag=0 filter=[a;b;]'.
    static std::string Describe(bool flag, const Filter& filter) {
        std::string text = flag ? "flag=1" : "flag=0";
        if (!filter)
            return text + " no-filter";
        text += " filter=[";
        CommonI::RefCountPtr<UtilI::IStringIterator> it;
        filter->CreateIterator(it);
        for (it->First(); !it->IsDone(); it->Next())
            text += it->GetCurrent().str() + ";";
        return text + "]";
    }
    static std::string Describe(const Text& t) { return t.str(); }
    static std::string Describe(int n) { return std::to_string(n); }
    static std::string Describe(unsigned n) { return std::to_string(n); }
    // Uses default stream formatting, so 0.5 prints as 0.5 and 2.0 as 2.
    static std::string Describe(double d) {
        std::ostringstream out;
        out << d;
        return out.str();
    }
    // Prints the value, then '@', then the unit's enumerator as an integer; the table's '2.5','ns'
    // records 2.5@9.
    static std::string Describe(const Cs_UnitValue& v) {
        return Describe(v.GetValue()) + "@" + Describe(int(v.GetUnit()));
    }
    // A missing optional value, such as an absent window, prints as null.
    static std::string Describe(const Cs_UnitValue* v) { return v ? Describe(*v) : "null"; }
    // Joins the object type name, the type enumerator and the match name with '/', as in
    // EXPANDED/7/cn.
    static std::string Describe(const Cs_ResSpec_TypeName* s) {
        if (!s)
            return "null";
        return std::string(s->GetDesObjTypeName()) + "/" + Describe(int(s->GetDesObjType())) + "/" +
               s->GetMatchName();
    }
    // A null list prints as none and an empty one as []; names are joined by commas inside
    // brackets, as in [a,b].
    static std::string Describe(const Names& names) {
        if (!names)
            return "none";
        std::string text = "[";
        for (int i = 0; i < names->GetCount(); ++i)
            text += (i ? "," : "") + names->Get(i).str();
        return text + "]";
    }
    // Joins the kind enumerators with commas inside braces, as in {5,12}.
    static std::string Describe(const Kinds& kinds) {
        std::string text = "{";
        for (std::size_t i = 0; i < kinds.size(); ++i)
            text += (i ? "," : "") + Describe(int(kinds[i]));
        return text + "}";
    }

    // Records the call and then applies refusal. The line is written even for a refused call, a
    // refused constraint is destroyed on return, and only an accepted one is added to made and
    // kept.
    template <class C, class... Args>
    C* Make(const char* op, std::unique_ptr<C> c, const Args&... args) {
        std::string line = op;
        const char* separator = " ";
        ((line += separator + Describe(args), separator = "|"), ...);
        calls.push_back(line);
        // Any matching prefix refuses the call, and an empty prefix matches every line.
        for (const std::string& prefix : refusing)
            if (line.compare(0, prefix.size(), prefix) == 0)
                return nullptr;
        made.push_back(c.get());
        return Keep(std::move(c));
    }
    // live_ is what lookups and removal see; owned_ keeps the object alive until the recorder is
    // destroyed.
    template <class C> C* Keep(std::unique_ptr<C> c) {
        C* raw = c.get();
        live_.push_back(raw);
        owned_.push_back(std::move(c));
        return raw;
    }
    // A null kind selects everything live, in the order it was held.
    Cs_ConstraintCollection Of(const Cs_ConstraintType* kind) const {
        Cs_ConstraintCollection out;
        for (Cs_Constraint* c : live_)
            if (!kind || &c->GetType() == kind)
                out.Items().push_back(c);
        return out;
    }

    // The constraints made here carry only their names, with no target or members; tests compare
    // recorded lines rather than constraint contents.
    static std::unique_ptr<Cs_Constraint_TNM> Tnm(const Text& g) {
        return std::make_unique<Cs_Constraint_TNM>(g.c_str(), nullptr);
    }
    static std::unique_ptr<Cs_Constraint_TimeGrp> Grp(const Text& g) {
        return std::make_unique<Cs_Constraint_TimeGrp>(g.c_str(), "");
    }
    static std::unique_ptr<Cs_Constraint_Period> Period(const Text& n, const Text& g) {
        return std::make_unique<Cs_Constraint_Period>(n.c_str(), g.c_str());
    }
    static std::unique_ptr<Cs_Constraint_MaxDelay> Delay(const Text& n) {
        return std::make_unique<Cs_Constraint_MaxDelay>(n.c_str(), nullptr);
    }
    static std::unique_ptr<Cs_Constraint_TIg> Tig(const Text& n) {
        return std::make_unique<Cs_Constraint_TIg>(n.c_str(), nullptr);
    }
    static std::unique_ptr<Cs_Constraint_Offset> Offset(EceI::OffsetDirection d) {
        return std::make_unique<Cs_Constraint_Offset>(Cs_Constraint_Offset::DIRECTION(d), nullptr);
    }
    // Shared by TPTHRU, TPSYNC, low skew, IOB, asynchronous register, area group and INIT, so all
    // of them make the same kind of constraint on an INST spec named by the item.
    static std::unique_ptr<Cs_Constraint_Unsupported> Attr(const Text& on) {
        return std::make_unique<Cs_Constraint_Unsupported>(
            "INST",
            std::make_unique<Cs_ResSpec_TypeName>("INST", Cs_ResSpec_TypeName::INST, on.c_str()),
            "ATTR", "", false);
    }

    // Declared so that owned_ is destroyed before sources_ and files_, since each held constraint
    // points at its source info and each source info at its file.
    std::vector<std::unique_ptr<Cs_SourceFile>> files_;
    std::vector<std::unique_ptr<Cs_ConstraintSourceInfo>> sources_;
    std::vector<std::unique_ptr<Cs_Constraint>> owned_;
    std::vector<Cs_Constraint*> live_;
    LoggedCount count_;

public:
// A creating operation that records its name and arguments and holds what built gives.
#define VORT_ADD(Kind, Name, Params, built, ...)                                                   \
    Kind* Name Params override {                                                                   \
        return Make(#Name, built, __VA_ARGS__);                                                    \
    }

    // Each expansion overrides the interface method and passes Make the built constraint and every
    // parameter in declaration order, so a recorded line lists the arguments exactly as passed.
    // The net max delay is built with an empty name, max skew and temperature keep the value, and
    // voltage wraps the double in a volt unit while its line records the plain double, as 1.2.
    VORT_ADD(Cs_Constraint_TNM, AddNetTnm, (const Text& g, const Names& n, const Text& t), Tnm(g),
             g, n, t)
    VORT_ADD(Cs_Constraint_TNM, AddInstTnm, (const Text& g, const Names& n, const Text& t), Tnm(g),
             g, n, t)
    VORT_ADD(Cs_Constraint_TNM, AddPinTnm, (const Text& g, const Names& n, const Text& t), Tnm(g),
             g, n, t)
    VORT_ADD(Cs_Constraint_TimeGrp, AddTimeGroup, (const Text& g, const Names& n, const Text& t),
             Grp(g), g, n, t)
    VORT_ADD(Cs_Constraint_TimeGrp, AddTypedTimeGroup,
             (const Text& g, K k, const Names& n, const Text& t), Grp(g), g, k, n, t)
    VORT_ADD(Cs_Constraint_TimeGrp, AddMixedTimeGroup,
             (const Text& g, Kinds k, const Names& n, const Text& t), Grp(g), g, k, n, t)
    VORT_ADD(Cs_Constraint_TimeGrp, AddClockEdgeGroup,
             (const Text& g, int e, const Text& s, const Text& t), Grp(g), g, e, s, t)
    VORT_ADD(Cs_Constraint, AddTpThru, (const Text& g, const Text& i, const Text& t), Attr(i), g, i,
             t)
    VORT_ADD(Cs_Constraint, AddTpSync, (const Text& g, const Text& i, const Text& t), Attr(i), g, i,
             t)
    VORT_ADD(Cs_Constraint_Period, AddPeriod,
             (const Text& n, const Text& g, int p, const U& d, const U& v, unsigned r,
              const Text& t),
             Period(n, g), n, g, p, d, v, r, t)
    VORT_ADD(Cs_Constraint_Period, AddPeriodWithJitter,
             (const Text& n, const Text& g, int p, const U& d, const U& v, unsigned r, const U& j,
              const Text& t),
             Period(n, g), n, g, p, d, v, r, j, t)
    VORT_ADD(Cs_Constraint_Period, AddRelativePeriod,
             (const Text& n, const Text& g, int p, const U& d, const Text& ref, Op o, double f,
              const U& v, unsigned r, const Text& t),
             Period(n, g), n, g, p, d, ref, o, f, v, r, t)
    VORT_ADD(Cs_Constraint_Period, AddRelativePeriodWithJitter,
             (const Text& n, const Text& g, int p, const U& d, const Text& ref, Op o, double f,
              const U& v, unsigned r, const U& j, const Text& t),
             Period(n, g), n, g, p, d, ref, o, f, v, r, j, t)
    VORT_ADD(Cs_Constraint_MaxDelay, AddPadToPad,
             (const Text& n, K a, K b, const U& v, const Text& t), Delay(n), n, a, b, v, t)
    VORT_ADD(Cs_Constraint_MaxDelay, AddFromTo,
             (const Text& n, const Text& a, const Text& b, const U& v, const Text& t), Delay(n), n,
             a, b, v, t)
    VORT_ADD(Cs_Constraint_MaxDelay, AddFromToThru,
             (const Text& n, const Text& a, const Text& b, const Text& h, const U& v,
              const Text& t),
             Delay(n), n, a, b, h, v, t)
    VORT_ADD(Cs_Constraint_MaxDelay, AddRelativeFromTo,
             (const Text& n, const Text& a, const Text& b, const Text& ref, Op o, double f,
              const Text& t),
             Delay(n), n, a, b, ref, o, f, t)
    VORT_ADD(Cs_Constraint_MaxDelay, AddRelativeFromToThru,
             (const Text& n, const Text& a, const Text& b, const Text& h, const Text& ref, Op o,
              double f, const Text& t),
             Delay(n), n, a, b, h, ref, o, f, t)
    VORT_ADD(Cs_Constraint_TIg, AddFromToTig,
             (const Text& n, const Text& a, const Text& b, const Text& t), Tig(n), n, a, b, t)
    VORT_ADD(Cs_Constraint_TIg, AddFromToTigThru,
             (const Text& n, const Text& a, const Text& b, const Text& h, const Text& t), Tig(n), n,
             a, b, h, t)
    VORT_ADD(Cs_Constraint_TIg, AddNetTig, (const Text& n, const Text& net, const Text& t), Tig(n),
             n, net, t)
    VORT_ADD(Cs_Constraint_MaxDelay, AddNetMaxDelay, (const Text& net, const U& v, const Text& t),
             Delay(""), net, v, t)
    VORT_ADD(Cs_Constraint_MaxSkew, AddNetMaxSkew, (const Text& net, const U& v, const Text& t),
             std::make_unique<Cs_Constraint_MaxSkew>(nullptr, v), net, v, t)
    VORT_ADD(Cs_Constraint, AddLowSkew, (const Text& net, int c, const Text& t), Attr(net), net, c,
             t)
    VORT_ADD(Cs_Constraint_Feedback, AddFeedback,
             (const U& v, const Text& a, const Text& b, const Text& t),
             std::make_unique<Cs_Constraint_Feedback>(nullptr, v, b.c_str()), v, a, b, t)
    VORT_ADD(Cs_Constraint, AddIob, (const Text& n, int c, const Text& t), Attr(n), n, c, t)
    VORT_ADD(Cs_Constraint, AddAsyncReg, (const Text& n, int c, const Text& t), Attr(n), n, c, t)
    VORT_ADD(Cs_Constraint, AddAreaGroup, (const Text& g, const Text& n, int c, const Text& t),
             Attr(n), g, n, c, t)
    VORT_ADD(Cs_Constraint_Unsupported, AddInit,
             (const Text& v, int k, const Text& r, const Text& i, const Text& t), Attr(i), v, k, r,
             i, t)
    VORT_ADD(Cs_Constraint_Temperature, AddTemperature, (const U& v, const Text& t),
             std::make_unique<Cs_Constraint_Temperature>(v), v, t)
    VORT_ADD(Cs_Constraint_Voltage, AddVoltage, (double v, const Text& t),
             std::make_unique<Cs_Constraint_Voltage>(U(v, U::VOLT)), v, t)
    VORT_ADD(Cs_Constraint_Offset, AddGlobalOffset,
             (Dir d, const U& v, Timing m, const Text& c, const Text& t), Offset(d), d, v, m, c, t)
    VORT_ADD(Cs_Constraint_Offset, AddNetOffset,
             (const Text& p, Dir d, const U& v, Timing m, const Text& c, const Text& r,
              const Text& t),
             Offset(d), p, d, v, m, c, r, t)
    VORT_ADD(Cs_Constraint_Offset, AddGroupOffset,
             (const Text& g, Dir d, const U& v, Timing m, const Text& c, const Text& o,
              const Text& t),
             Offset(d), g, d, v, m, c, o, t)
    VORT_ADD(Cs_Constraint_Offset, AddSourceSyncOffset,
             (const Text& g, Dir d, const U& v, Timing m, const Text& c, const Text& o, int ph,
              const U& w, const Text& t),
             Offset(d), g, d, v, m, c, o, ph, w, t)
#undef VORT_ADD
};

} // namespace VorT
