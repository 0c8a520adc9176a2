/*
 * Pins down how a sent event finds the components that react to it. The tests go from matching a
 * single receiver record, through broadcasts in small scenes built in code, to the index that
 * picks which components to ask, and end with loading event records from JSON. Scene tests set
 * receivers on Probe components, clear the shared Calls() log, send, and compare the log, so order
 * and silence are checked along with arrival. In a line such as "A got ev_x#1" the number is the
 * position of the matching receiver in m_receivers, counted from 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/JsonFields.h"
#include "platform/Trace.h"
#include "pretend/Debugger.h"
#include "pretend/ReceiverEvents.h"
#include "pretend_support.h"

using namespace Talvero;
using namespace PretendTest;
using Strings = std::vector<std::string>;

TEST(BaseReceiverEv, MatchesByScopeSenderAndEventId) {
    using CT = ComparisonType;
    const auto I = EventScope::Internal, G = EventScope::Global, S = EventScope::Sibling;
    struct Case {
        BaseReceiverEv receiver;
        BaseSenderEv sender;
        EventScope scope;
        bool ignoreScope;
        bool expected;
    };
    // Match and NotEqual compare whole ids ignoring case, while StartsWith, Contain and EndsWith
    // respect case: "EV_DONE" matches "ev_done", but "EV_" is not accepted as its start. Spaces
    // count, so "ev_done " fails. A comparison value outside the enum matches nothing. The
    // receiver's scope must equal the scope of the offer unless ignoreScope is set, and then the
    // sender id is left out too.
    const Case cases[] = {
        {Receiver(I, "EV_DONE"), {"x", "ev_done"}, I, false, true},
        {Receiver(I, "ev_done "), {"x", "ev_done"}, I, false, false},
        {Receiver(I, "ev_", CT::StartsWith), {"x", "ev_done"}, I, false, true},
        {Receiver(I, "EV_", CT::StartsWith), {"x", "ev_done"}, I, false, false},
        {Receiver(I, "_do", CT::Contain), {"x", "ev_done"}, I, false, true},
        {Receiver(I, "_DO", CT::Contain), {"x", "ev_done"}, I, false, false},
        {Receiver(I, "done", CT::EndsWith), {"x", "ev_done"}, I, false, true},
        {Receiver(I, "ev_done", CT::NotEqual), {"x", "EV_DONE"}, I, false, false},
        {Receiver(I, "ev_reset", CT::NotEqual), {"x", "ev_done"}, I, false, true},
        {Receiver(I, "ev_done", static_cast<CT>(9)), {"x", "ev_done"}, I, false, false},
        // Within one object the sender id does not count.
        {Receiver(I, "ev_done", CT::Match, "claw", CT::Match), {"other", "ev_done"}, I, false, true},
        // Across objects it does.
        {Receiver(G, "ev_done", CT::Match, "claw", CT::Match), {"other", "ev_done"}, G, false, false},
        {Receiver(G, "ev_done", CT::Match, "CLAW", CT::Match), {"claw", "ev_done"}, G, false, true},
        {Receiver(S, "ev_done", CT::Match, "cl", CT::StartsWith), {"claw", "ev_done"}, S, false, true},
        {Receiver(S, "ev_done"), {"claw", "ev_done"}, G, false, false},
        {Receiver(G, "ev_done"), {"claw", "ev_done"}, I, false, false},
        // Ignoring the scope leaves only the event id.
        {Receiver(G, "ev_done", CT::Match, "nobody", CT::Match), {"claw", "ev_done"}, I, true, true},
        {Receiver(G, "ev_reset", CT::Match), {"claw", "ev_done"}, I, true, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The rows have no label, so the index in the message is what identifies a failing one.
        EXPECT_EQ(c.receiver.Matches(c.sender, c.scope, c.ignoreScope), c.expected) << "case " << i;
    }
}

// Rows made from a template copy its records and then append a payload to the id: the copy must
// be compared by its own id, not by the number the original was matched with.
TEST(BaseReceiverEv, CopiesChangedAfterMatchingCompareTheirNewIds) {
    // Matching the original first is the point of this test: a number remembered for "ev_tap_"
    // would travel along with the copy made below. Without this first match there would be nothing
    // stale to catch.
    BaseReceiverEv original = Receiver(EventScope::Internal, "ev_tap_");
    BaseSenderEv sent("x", "ev_tap_");
    ASSERT_TRUE(original.Matches(sent, EventScope::Internal));
    BaseReceiverEv row = original;
    // The id is changed directly in the public field, with no call that could announce it, so the
    // next Matches has to notice the new text itself.
    row.m_eventId += "banana";
    EXPECT_FALSE(row.Matches(sent, EventScope::Internal));
    EXPECT_TRUE(row.Matches(BaseSenderEv("x", "EV_TAP_Banana"), EventScope::Internal));

    // The same check from the sender's side: the copied sender now matches the row, and the
    // untouched original receiver rejects it, since "ev_tap_" is no longer the whole id.
    BaseSenderEv sender = sent;
    sender.m_eventId += "banana";
    EXPECT_TRUE(row.Matches(sender, EventScope::Internal));
    EXPECT_FALSE(original.Matches(sender, EventScope::Internal));
}

// One non-empty id is enough, so a sender id without an event id still counts as sendable.
TEST(BaseSenderEv, SendableWhenEitherIdIsSet) {
    EXPECT_FALSE(BaseSenderEv().IsSendable());
    EXPECT_FALSE(BaseSenderEv("", "").IsSendable());
    EXPECT_TRUE(BaseSenderEv("ev_done").IsSendable());
    EXPECT_TRUE(BaseSenderEv("claw", "").IsSendable());
    BaseSenderEv copy(BaseSenderEv("claw", "ev_done"));
    EXPECT_EQ(copy.m_senderId, "claw");
    EXPECT_EQ(copy.m_eventId, "ev_done");
}

namespace {

// P with children A and B, G below A, and X on its own (its scene object inactive).
struct Family : CodeScene {
    // G is created after B but hangs below A, so creation order (P, A, B, G, X) differs from tree
    // order (P, A, G, B, X). The tests expect tree order, which shows that delivery follows the
    // hierarchy. X is made inactive before Start and is still expected to be offered events.
    Family() {
        PtdObject& p = Obj("P");
        Obj("A", p.Owner());
        Obj("B", p.Owner());
        Obj("G", Find("P/A"));
        Obj("X");
        Find("X")->SetActive(false);
        Start();
        for (const char* n : {"P", "P/A", "P/B", "P/A/G", "X"})
            ProbeOf(n).m_logOffers = true;
        // Drops whatever was logged while the scene started, so each test begins with an empty
        // log.
        Calls().clear();
    }
    // The path must name an object that exists, because the result of Find is used without a
    // check.
    PtdObject* O(const char* path) { return Find(path)->GetComponent<PtdObject>(); }
};

} // namespace

TEST(Dispatch, EveryObjectIsOfferedTheEventInItsScope) {
    Family f;
    struct Case {
        const char* sender;
        Strings offers;
    };
    // The scope depends on who sends and is not symmetric. When G sends, its parent A is offered
    // the event as Sibling, but when A sends, its child G gets it as Global. The children of the
    // top object P do hear P as Sibling. A grandparent, or a parent's sibling such as B for G,
    // counts as Global.
    const Case cases[] = {
        {"P/A",
         {"P offered ev Sibling", "A offered ev Internal", "G offered ev Global", "B offered ev Sibling",
          "X offered ev Global"}},
        {"P",
         {"P offered ev Internal", "A offered ev Sibling", "G offered ev Global", "B offered ev Sibling",
          "X offered ev Global"}},
        {"P/A/G",
         {"P offered ev Global", "A offered ev Sibling", "G offered ev Internal", "B offered ev Global",
          "X offered ev Global"}},
        {"X",
         {"P offered ev Global", "A offered ev Global", "G offered ev Global", "B offered ev Global",
          "X offered ev Internal"}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        f.controller->BroadcastEvent(f.O(c.sender), BaseSenderEv("s", "ev"));
        EXPECT_EQ(Calls(), c.offers) << c.sender;
    }
    // Sent by code outside any object.
    Calls().clear();
    // With no sending object nothing can be Internal or Sibling to it; the first object in the
    // order, P, is offered the event as Global.
    f.controller->BroadcastEvent(nullptr, BaseSenderEv("s", "ev"));
    EXPECT_EQ(Calls().front(), "P offered ev Global");
}

TEST(Dispatch, ScopedReceiversHearOnlyTheirScope) {
    Family f;
    for (const char* n : {"P", "P/A", "P/B", "P/A/G", "X"}) {
        Probe& p = f.ProbeOf(n);
        // Family switches offer logging on; left on, its lines would mix with the "got" lines
        // compared below.
        p.m_logOffers = false;
        // Internal with a sender pattern nobody matches: ignored within one object.
        p.m_receivers = {
            Receiver(EventScope::Internal, "ev_hi", ComparisonType::Match, "zzz", ComparisonType::Match),
            Receiver(EventScope::Sibling, "ev_hi"), Receiver(EventScope::Global, "ev_hi")};
    }
    // Each object holds one receiver per scope, at 0 for Internal, 1 for Sibling and 2 for Global,
    // so the number in the log reveals the scope it was reached in. A hears itself through #0
    // although the pattern "zzz" differs from the sender id "a".
    f.ProbeOf("P/A").Send(BaseSenderEv("a", "ev_hi"));
    EXPECT_EQ(Calls(),
              (Strings{"P got ev_hi#1", "A got ev_hi#0", "G got ev_hi#2", "B got ev_hi#1", "X got ev_hi#2"}));
}

TEST(Dispatch, FirstMatchingReceiverWinsAndEveryComponentIsAsked) {
    CodeScene s;
    PtdObject& obj = s.Obj("O");
    // Adds a second Probe to an object that already has one, with its own label so the log can
    // tell the two apart.
    obj.Owner()->AddComponent<Probe>().m_label = "second";
    s.Start();
    Probe& first = *obj.Owner()->GetComponents<Probe>()[0];
    Probe& second = *obj.Owner()->GetComponents<Probe>()[1];
    // Both receivers of the first probe fit the event, yet only #0 is logged, so one component
    // reacts once per event. The second probe's Global receiver does not fit an event sent within
    // the object, so its #1 answers; the first probe's reaction does not stop the second from
    // being asked.
    first.m_receivers = {Receiver(EventScope::Internal, "ev_", ComparisonType::StartsWith),
                         Receiver(EventScope::Internal, "ev_done")};
    second.m_receivers = {Receiver(EventScope::Global, "ev_done"), Receiver(EventScope::Internal, "ev_done")};
    Calls().clear();
    first.Send(BaseSenderEv("o", "ev_done"));
    EXPECT_EQ(Calls(), (Strings{"O got ev_done#0", "second got ev_done#1"}));
}

TEST(Dispatch, NestedBroadcastCompletesBeforeTheOuterGoesOn) {
    CodeScene s;
    for (const char* n : {"A", "B", "C"})
        s.Obj(n);
    s.Start();
    for (const char* n : {"A", "B", "C"})
        s.ProbeOf(n).m_receivers = {Receiver(EventScope::Global, "ev_ping"),
                                    Receiver(EventScope::Global, "ev_pong"),
                                    Receiver(EventScope::Internal, "ev_ping")};
    // B answers the ping from inside its own delivery, which starts a second broadcast while the
    // first still has C to reach.
    s.ProbeOf("B").m_reply = BaseSenderEv("b", "ev_pong");
    Calls().clear();
    s.ProbeOf("A").Send(BaseSenderEv("a", "ev_ping"));
    // A hears its own ping as Internal, so #0 (Global) is passed over for #2. The pong then runs
    // through A and C before C gets the ping. B is missing from the pong because that is Internal
    // to B, and its only Internal receiver is for ev_ping.
    EXPECT_EQ(Calls(), (Strings{"A got ev_ping#2", "B got ev_ping#0", "A got ev_pong#1", "C got ev_pong#1",
                                "C got ev_ping#0"}));
}

TEST(Dispatch, ActivatorsSwitchAComponentAndInactiveOnesMissEvents) {
    struct Case {
        const char* what;
        std::vector<BaseReceiverEv> receivers;
        Strings heard;
    };
    // The activator that switches it on lets the same event reach the receivers too.
    const Case cases[] = {
        {"receivers asked every event",
         {Receiver(EventScope::Global, "ev_", ComparisonType::StartsWith)},
         {"Lamp got ev_blink#0", "Lamp got ev_on#0", "Lamp got ev_blink#0"}},
        {"receivers listed by id",
         {Receiver(EventScope::Global, "ev_blink"), Receiver(EventScope::Global, "ev_on")},
         {"Lamp got ev_blink#0", "Lamp got ev_on#1", "Lamp got ev_blink#0"}},
    };
    for (const Case& c : cases) {
        CodeScene s;
        s.Obj("Lamp");
        s.Obj("Switch");
        s.Start();
        Probe& lamp = s.ProbeOf("Lamp");
        // Activators are tried before receivers. ev_off turns the lamp off first, so even the
        // "ev_" prefix receiver does not log it, while ev_on turns it on in time to be logged.
        lamp.m_activateEvs = {Activator(EventScope::Global, "ev_off", false),
                              Activator(EventScope::Global, "ev_on", true)};
        lamp.m_receivers = c.receivers;
        Probe& sw = s.ProbeOf("Switch");
        Calls().clear();

        sw.Send(BaseSenderEv("sw", "ev_blink"));
        sw.Send(BaseSenderEv("sw", "ev_off"));
        EXPECT_FALSE(lamp.IsActive()) << c.what;
        // This blink falls between off and on and must leave no trace: of five events sent, three
        // are heard.
        sw.Send(BaseSenderEv("sw", "ev_blink"));
        sw.Send(BaseSenderEv("sw", "ev_on"));
        sw.Send(BaseSenderEv("sw", "ev_blink"));
        EXPECT_TRUE(lamp.IsActive()) << c.what;
        EXPECT_EQ(Calls(), c.heard) << c.what;
        std::string v;
        // The switched state is also kept in the object's data as text under "active0", where "1"
        // stands for on.
        ASSERT_TRUE(s.Find("Lamp")->GetComponent<PtdObject>()->ObjectData().TryGetString("active0", v));
        EXPECT_EQ(v, "1");
        // Asked outside a broadcast, the component reads its activators itself.
        lamp.OnReceiveEvent(BaseSenderEv("sw", "ev_off"), EventScope::Global);
        // The direct call has no broadcast around it to apply the activators first, yet the lamp
        // must still switch off.
        EXPECT_FALSE(lamp.IsActive()) << c.what;
    }
}

TEST(Dispatch, UnsendableEventsGoNowhere) {
    CodeScene s;
    s.Obj("A");
    s.Start();
    s.ProbeOf("A").m_logOffers = true;
    int traced = 0;
    // The hook counts events reaching the trace, so the test can tell an event dropped before
    // tracing from one that was traced but found no listener.
    int hook = Platform::Trace::AddEventHook([&](std::string_view) { ++traced; });
    Calls().clear();
    s.ProbeOf("A").Send(BaseSenderEv());
    s.controller->BroadcastEvent(nullptr, BaseSenderEv("", ""));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(traced, 0);
    // The hook refers to a local counter and must be removed before the test returns. The checks
    // above are EXPECTs, which do not leave the function on failure, so this line is still
    // reached.
    Platform::Trace::RemoveEventHook(hook);
}

TEST(Dispatch, BroadcastsReachTheEventTraceAndTheTraceHook) {
    CodeScene s;
    s.Obj("Cart");
    s.Start();
    s.ProbeOf("Cart").m_receivers = {Receiver(EventScope::Internal, "ev_right")};
    Strings traced, lines;
    int hook = Platform::Trace::AddEventHook([&](std::string_view id) { traced.emplace_back(id); });
    // Keeps only the message text and ignores the first argument.
    Debugger::SetListener([&](std::string_view, std::string_view txt) { lines.emplace_back(txt); });
    s.ProbeOf("Cart").Send(BaseSenderEv("cart", "ev_right"));
    // The listener and the hook both write to local vectors, so both are detached before the
    // results are compared.
    Debugger::SetListener({});
    Platform::Trace::RemoveEventHook(hook);
    EXPECT_EQ(traced, Strings{"ev_right"});
    EXPECT_EQ(
        lines,
        (Strings{"SENDING ev_right, by PTDOBJECT with ID : cart",
                 "RECEIVED, Game Object = Cart, Ev Name = ev_right, Sender Name = cart, Component Name = "
                 "Cart (Probe)"}));
}

// The scene's listener index against the walk over every object it replaces.

TEST(Listeners, ReceiversChangedDuringABroadcastCountFromTheNextComponentAsked) {
    struct Case {
        const char* what;
        std::function<void(CodeScene&)> rewire;
        Strings heard;
    };
    // m_react runs while the probe handles an event, so each change lands in the middle of a
    // broadcast. A change to a component not yet asked takes effect in that same broadcast: C
    // gains a receiver and hears ev_x, B loses its own and stays silent, and C, once switched off,
    // is passed by.
    const Case cases[] = {
        {"A gives C a receiver of the event",
         [](CodeScene& s) {
             s.ProbeOf("C").m_receivers.clear();
             s.ProbeOf("A").m_react = [&s] {
                 s.ProbeOf("C").m_receivers.push_back(Receiver(EventScope::Global, "ev_x"));
             };
         },
         {"A got ev_x#0", "B got ev_x#0", "C got ev_x#0"}},
        {"A takes B's receivers away",
         [](CodeScene& s) { s.ProbeOf("A").m_react = [&s] { s.ProbeOf("B").m_receivers.clear(); }; },
         {"A got ev_x#0", "C got ev_x#0"}},
        {"B switches C off",
         [](CodeScene& s) { s.ProbeOf("B").m_react = [&s] { s.ProbeOf("C").SetIsActive(false); }; },
         {"A got ev_x#0", "B got ev_x#0"}},
        // The nested broadcast builds the index again; the outer one neither repeats A nor skips C.
        {"B gives A a receiver and answers",
         [](CodeScene& s) {
             // The reaction runs before the reply goes out, so A already has its second receiver
             // when ev_y is sent and logs it as #1.
             s.ProbeOf("B").m_reply = BaseSenderEv("b", "ev_y");
             s.ProbeOf("B").m_react = [&s] {
                 s.ProbeOf("A").m_receivers.push_back(Receiver(EventScope::Global, "ev_y"));
             };
         },
         {"A got ev_x#0", "B got ev_x#0", "A got ev_y#1", "C got ev_x#0"}},
    };
    for (const Case& c : cases) {
        CodeScene s;
        for (const char* n : {"A", "B", "C"})
            s.Obj(n);
        s.Start();
        for (const char* n : {"A", "B", "C"})
            s.ProbeOf(n).m_receivers = {Receiver(EventScope::Global, "ev_x")};
        // Built before the change, as in a running scene.
        s.controller->BroadcastEvent(nullptr, BaseSenderEv("t", "ev_warm_up"));
        // Only the setup happens here; apart from clearing C's receivers in the first row, the
        // changes wait until m_react runs.
        c.rewire(s);
        Calls().clear();
        s.controller->BroadcastEvent(nullptr, BaseSenderEv("t", "ev_x"));
        EXPECT_EQ(Calls(), c.heard) << c.what;
    }
}

TEST(Listeners, AComponentIsAskedOnlyWhenAReceiverMatchesTheScopeAndSender) {
    struct Case {
        const char* what;
        std::vector<BaseReceiverEv> receivers;
        const char* from;
        const char* senderId;
        Strings heard;
    };
    // This sender pattern fits nobody except in the row where X sends as "zzz", and there the
    // Internal scope rules it out.
    const BaseReceiverEv internalFromZ =
        Receiver(EventScope::Internal, "ev_x", ComparisonType::Match, "zzz", ComparisonType::Match);
    const BaseReceiverEv fromCart =
        Receiver(EventScope::Global, "ev_x", ComparisonType::Match, "CART", ComparisonType::Match);
    // NotEqual ignores case for sender ids too, so a sender called "Cart" is still excluded by
    // "cart".
    const BaseReceiverEv notFromCart =
        Receiver(EventScope::Global, "ev_x", ComparisonType::Match, "cart", ComparisonType::NotEqual);
    const Strings asked = {"A offered ev_x Global", "A got ev_x#0"};
    // An empty list means the component was not even asked, which is stricter than no receiver
    // reacting. In the row with two receivers of the same id, a single "offered" line shows that
    // the component is asked once and not once per receiver. The scope value 7 lies outside the
    // three used here, and its receiver is never asked.
    const Case cases[] = {
        {"within the object the sender is not compared", {internalFromZ}, "P/A", "a",
         {"A offered ev_x Internal", "A got ev_x#0"}},
        {"an internal receiver, another object sends", {internalFromZ}, "X", "zzz", {}},
        {"a sibling receiver, the parent sends", {Receiver(EventScope::Sibling, "ev_x")}, "P", "p",
         {"A offered ev_x Sibling", "A got ev_x#0"}},
        {"a sibling receiver, a stranger sends", {Receiver(EventScope::Sibling, "ev_x")}, "X", "x", {}},
        {"the sender's id, ignoring case", {fromCart}, "X", "cart", asked},
        {"another sender's id", {fromCart}, "X", "bag", {}},
        {"not the sender's id", {notFromCart}, "X", "bag", asked},
        {"not the sender's id, that sender", {notFromCart}, "X", "Cart", {}},
        {"a sender's first characters",
         {Receiver(EventScope::Global, "ev_x", ComparisonType::Match, "ca", ComparisonType::StartsWith)}, "X",
         "cart", asked},
        {"two receivers of the id: asked once, the matching one reacts",
         {Receiver(EventScope::Internal, "ev_x"), Receiver(EventScope::Global, "ev_x")}, "X", "x",
         {"A offered ev_x Global", "A got ev_x#1"}},
        {"a receiver of no scope", {Receiver(static_cast<EventScope>(7), "ev_x")}, "X", "x", {}},
    };
    for (const Case& c : cases) {
        CodeScene s;
        PtdObject& p = s.Obj("P");
        s.Obj("A", p.Owner());
        s.Obj("X");
        s.Start();
        Probe& a = s.ProbeOf("P/A");
        a.m_receivers = c.receivers;
        // Logs an "offered" line when the component is asked, so that needless asking becomes
        // visible in the comparison.
        a.m_logAsks = true;
        Calls().clear();
        s.controller->BroadcastEvent(s.Find(c.from)->GetComponent<PtdObject>(), BaseSenderEv(c.senderId, "ev_x"));
        EXPECT_EQ(Calls(), c.heard) << c.what;
    }
}

TEST(Listeners, IdsMatchIgnoringCaseWhenEverTheyWereFirstNumbered) {
    // Gives this id its number before a scene or receiver exists, in a spelling that differs from
    // both the receiver's and the sender's.
    const uint32_t early = CIdKeys::KeyOf("EV_Numbered_Before_Load");
    CodeScene s;
    s.Obj("A");
    s.Obj("B");
    s.Start();
    s.ProbeOf("A").m_receivers = {Receiver(EventScope::Global, "ev_numbered_before_load")};
    s.ProbeOf("B").m_receivers = {Receiver(EventScope::Global, "Ev_First_Seen_In_The_Scene")};
    Calls().clear();
    for (const char* id : {"ev_NUMBERED_before_load", "EV_FIRST_SEEN_IN_THE_SCENE", "ev_heard_by_nobody"})
        s.controller->BroadcastEvent(nullptr, BaseSenderEv("t", id));
    // The log shows ids as they were sent, not as the receivers spell them, and the third id,
    // which nobody listens to, adds no line.
    EXPECT_EQ(Calls(), (Strings{"A got ev_NUMBERED_before_load#0", "B got EV_FIRST_SEEN_IN_THE_SCENE#0"}));
    // Another spelling must still give the number handed out at the start; a new number would
    // separate receivers from events numbered earlier.
    EXPECT_EQ(CIdKeys::KeyOf("ev_numbered_before_load"), early);
}

TEST(Listeners, CharacterComparisonsAreAskedInDeliveryOrderBesideExactIds) {
    CodeScene s;
    for (const char* n : {"Exact", "Starts", "Other", "Contains", "Ends", "NotOther", "NotThis"})
        s.Obj(n);
    s.Start();
    auto listen = [&s](const char* n, const char* id, ComparisonType type) {
        s.ProbeOf(n).m_receivers = {Receiver(EventScope::Global, id, type)};
    };
    listen("Exact", "EV_TAP_APPLE", ComparisonType::Match);
    listen("Starts", "ev_tap_", ComparisonType::StartsWith);
    listen("Other", "ev_tap_pear", ComparisonType::Match);
    listen("Contains", "apple", ComparisonType::Contain);
    listen("Ends", "_apple", ComparisonType::EndsWith);
    listen("NotOther", "ev_tap_pear", ComparisonType::NotEqual);
    listen("NotThis", "EV_TAP_APPLE", ComparisonType::NotEqual);
    Calls().clear();
    s.controller->BroadcastEvent(nullptr, BaseSenderEv("t", "ev_tap_apple"));
    // The expected order is that of the objects, with exact and character comparisons interleaved,
    // so the index may not deliver all exact receivers first and the rest afterwards. Other is
    // silent because its id differs, and NotThis because its id equals the sent one when case is
    // ignored.
    EXPECT_EQ(Calls(), (Strings{"Exact got ev_tap_apple#0", "Starts got ev_tap_apple#0",
                                "Contains got ev_tap_apple#0", "Ends got ev_tap_apple#0",
                                "NotOther got ev_tap_apple#0"}));
    // Only the exact receiver is listed under the id; the other kinds are asked every event.
    const PtdEventListeners& index = s.controller->Listeners();
    // Other is an exact receiver too, but listed under "ev_tap_pear", which leaves one here. The
    // five general ones are Starts, Contains, Ends, NotOther and NotThis; NotEqual belongs to them
    // because it can fit almost any id.
    EXPECT_EQ(index.ExactCount(CIdKeys::KeyOf("ev_tap_apple")), 1u);
    EXPECT_EQ(index.GeneralCount(), 5u);
}

TEST(EventRecords, EditorFieldsLoadFromSceneData) {
    // A scene file line for a destroyer and a stickable receiver, read through the field visitor.
    Platform::Runtime rt;
    auto* o = Platform::SceneObject::Create("O");
    struct Holder : Platform::Script {
        DestroyerEv destroy;
        StickableEv stick;
        AudioVisualEv av;
        void Fields(Platform::FieldVisitor& v) override {
            v.Field("destroy", destroy);
            v.Field("stick", stick);
            v.Field("av", av);
        }
    };
    auto& h = o->AddComponent<Holder>();
    // Enums are stored as numbers: m_type 1 reads as Global and m_compareEvType 2 as StartsWith.
    // Braces decide the JSON shape: a list of key and value pairs becomes an object, while the
    // extra level around m_sfxs makes an array holding one object.
    nlohmann::json j = {
        {"destroy",
         {{"m_type", 1},
          {"m_eventId", "ev_gone"},
          {"m_compareEvType", 2},
          {"m_anchorFromCenter", {0.5, -1}},
          {"m_destroyTweenId", "tw_pop"},
          {"m_onDestroyedEv", {{"m_senderId", "d"}, {"m_eventId", "ev_destroyed"}}}}},
        {"stick",
         {{"m_centerToParent", true}, {"m_duration", 0.25}, {"m_onStickedEv", {{"m_eventId", "ev_stuck"}}}}},
        {"av",
         {{"m_tween", {{"m_tweenId", "tw_show"}, {"m_shouldStop", true}}},
          {"m_sfxs", {{{"m_sfxName", "ding"}, {"m_loopCount", 2}}}},
          {"m_onDoneTweenEv", {{"m_eventId", "ev_shown"}}}}},
    };
    Platform::JsonFieldReader reader(j, {});
    // Fields is called directly with the reader, so the records are filled without loading a
    // scene.
    h.Fields(reader);
    EXPECT_EQ(h.destroy.m_type, EventScope::Global);
    EXPECT_EQ(h.destroy.m_compareEvType, ComparisonType::StartsWith);
    EXPECT_EQ(h.destroy.m_anchorFromCenter, Platform::Vec2(0.5f, -1));
    EXPECT_EQ(h.destroy.m_destroyTweenId, "tw_pop");
    EXPECT_EQ(h.destroy.m_onDestroyedEv.m_eventId, "ev_destroyed");
    EXPECT_TRUE(h.stick.m_centerToParent);
    EXPECT_FLOAT_EQ(h.stick.m_duration, 0.25f);
    EXPECT_EQ(h.stick.m_onStickedEv.m_eventId, "ev_stuck");
    EXPECT_EQ(h.av.m_tween.m_tweenId, "tw_show");
    EXPECT_TRUE(h.av.m_tween.m_shouldStop);
    // Stops the test when the list has the wrong size, because the next line reads element 0.
    ASSERT_EQ(h.av.m_sfxs.size(), 1u);
    EXPECT_EQ(h.av.m_sfxs[0].m_loopCount, 2);
    EXPECT_EQ(h.av.m_onDoneTweenEv.m_eventId, "ev_shown");
}
