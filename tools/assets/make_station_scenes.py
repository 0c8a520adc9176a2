#!/usr/bin/env python3
"""Writes the scenes of the three station aisles and their aisle descriptions.

    python3 tools/assets/make_station_scenes.py

The claw machine (toys), the vegetable scale (vege) and the fishing pond (fish) are built from the
same pieces as the shelf aisles (list board, cart, answer badges, sparkle, home button,
celebration) and wired by events; the scene files are written to assets/scenes/ and the
descriptions to assets/resources/aisles/. Positions are canvas units of the 1920 x 1080 canvas
around its centre, y up.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
AISLES = os.path.join(ROOT, "assets", "resources", "aisles")

# Lobby numbers of the station aisles (the pictures sprites/lobby/aisle<N>).
TOYS_NUMBER, VEGE_NUMBER, FISH_NUMBER = 6, 7, 5

TOYS = ["teddy_bear", "ball", "robot", "racing_car", "yo_yo"]
VEGETABLES = ["carrot", "broccoli", "tomato", "eggplant", "cucumber", "potato", "onion", "pepper", "corn",
              "lettuce"]
# The first fish is the one that tears the net the first time it is caught.
FISH = ["blowfish", "fish", "tropical_fish", "crab", "shrimp", "squid", "lobster"]

MAIN = "/Canvas/Root/Main"
OVERLAY = "/Canvas/Root/Overlay"


# ---------------------------------------------------------------- small builders

def rect(pos=(0, 0), size=(100, 100), **extra):
    r = {"m_anchoredPosition": list(pos), "m_sizeDelta": list(size)}
    for k, v in extra.items():
        r["m_" + k] = v
    return r


def stretch():
    return {"m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]}


def image(sprite=None, raycast=False, **extra):
    s = {"type": "Image", "m_raycastTarget": raycast}
    if sprite:
        s["m_sprite"] = sprite
    s.update(extra)
    return s


def obj(name, r, scripts=(), children=(), active=True):
    o = {"name": name, "rect": r}
    if not active:
        o["active"] = False
    if scripts:
        o["scripts"] = list(scripts)
    if children:
        o["children"] = list(children)
    return o


def recv(event, sender=None, cmp=0, own=False, **extra):
    """A receiver: own object (scope 0) or any other (scope 1); cmp 2 is a prefix."""
    r = {"m_type": 0 if own else 1, "m_eventId": event, "m_compareEvType": cmp}
    if sender is not None:
        r["m_senderId"] = sender
        r["m_compareSenderType"] = 0
    r.update(extra)
    return r


def send(sender, event):
    return {"m_senderId": sender, "m_eventId": event}


def seconds(t):
    return {"m_duration": {"m_min": t, "m_max": t}}


def tween(ease, t, delay=0):
    td = seconds(t)
    if delay:
        td["m_delay"] = {"m_min": delay, "m_max": delay}
    return {"m_easeType": ease, "m_timeData": td}


LINEAR, IN_QUAD, OUT_QUAD, IN_OUT_QUAD = 0, 1, 2, 3
OUT_BACK = 23


def tw_scale(tid, steps, loop=None):
    s = {"type": "TweenScale", "m_tweenData": {"m_id": tid}, "m_type": 2,
         "m_scaleData": [{"m_scale": [a, a], "m_tween": tween(e, t, d)} for a, e, t, d in steps]}
    if loop:
        s["m_loopData"] = loop
    return s


def tw_move(tid, steps, loop=None):
    s = {"type": "TweenMove", "m_tweenData": {"m_id": tid}, "m_type": 2,
         "m_moveData": [{"m_pos": list(p), "m_tween": tween(e, t, d)} for p, e, t, d in steps]}
    if loop:
        s["m_loopData"] = loop
    return s


def tw_rotate(tid, steps):
    return {"type": "TweenRotation", "m_tweenData": {"m_id": tid}, "m_type": 2,
            "m_rotationData": [{"m_rotation": a, "m_tween": tween(e, t, d)} for a, e, t, d in steps]}


def wiggle(tid, t=1.0):
    n = 4
    return tw_rotate(tid, [((8 if i % 2 == 0 else -8) if i < n - 1 else 0, IN_OUT_QUAD, t / n, 0)
                           for i in range(n)])


def audio_visual(*entries):
    return {"type": "PtdAudioVisual", "m_audioVisualEvs": list(entries)}


def av(receiver, tween_id, sfx=(), done=None):
    e = dict(receiver)
    e["m_tween"] = {"m_tweenId": tween_id}
    if sfx:
        e["m_sfxs"] = [{"m_sfxName": n} for n in sfx]
    if done:
        e["m_onDoneTweenEv"] = done
    return e


def activator(receiver, show, other=None):
    v = dict(receiver)
    v["m_flag"] = show
    if other:
        v["m_otherObject"] = other
    return {"type": "PtdActivator", "m_visibilityEv": v}


def switch(receiver, on):
    v = dict(receiver)
    v["m_flag"] = on
    return v


def tappable(sender, event, sfx="tap", delay=0.4, inactive=False, switches=()):
    entry = {"m_senderId": sender, "m_eventId": event, "m_sfxs": [{"m_sfxName": sfx}]}
    t = {"type": "PtdTappable", "m_tapArea": {"m_reference": ".", "m_target": "."},
         "m_hasNextTapDelay": True, "m_delayTapTime": delay, "m_tapData": [entry, entry]}
    if inactive:
        t["m_isInactive"] = True
    if switches:
        t["m_activateEvs"] = list(switches)
    return t


def pop_on_tap(event, sfx=()):
    """The small answer of a tapped thing: a squeeze, and its sound."""
    return [tw_scale("tw_tap", [(0.9, OUT_QUAD, 0.08, 0), (1, OUT_BACK, 0.18, 0)]),
            audio_visual(av(recv(event, own=True), "tw_tap", sfx))]


# ---------------------------------------------------------------- the parts every aisle has

def aisle_description(name, items, sprite_of, min_items, max_items, label):
    return {"name": label, "scripts": [{"type": "LarkmoorAisle", "m_aisleName": name, "m_isLobbyItem": False,
            "m_minTotalListItem": min_items, "m_maxTotalListItem": max_items, "m_totalEachItem": 1,
            "m_items": [{"category": name, "item": [{"name": i, "sprite": sprite_of(i)} for i in items]}]}]}


def cart_pile(items, sprite_of, place):
    """Copies of the goods lying in the cart, shown as each one arrives."""
    spots = [(-95, 150, -12), (10, 165, 8), (-40, 125, -4), (60, 135, 10), (-130, 115, -8), (-60, 175, 4),
             (35, 115, 12), (-5, 150, -6), (-110, 155, 6), (80, 160, -10)]
    children = [obj(n, rect(spots[k % len(spots)][:2], (120, 120), rotation=spots[k % len(spots)][2]),
                    [image(sprite_of(n))], active=False) for k, n in enumerate(items)]
    return obj("CartPile", rect(place, (420, 420)), children=children)


def cart_save(name, sprite_of, path):
    """Records a good for the cart when the shop says it is right."""
    return [{"type": "LarkmoorCartItem", "m_type": "single"},
            {"type": "LarkmoorCartItemSave", "m_cartItem": path,
             "m_onAddImageEvs": [recv("ev_result_right_" + name, "shop", m_imageToSave=sprite_of(name),
                                      m_createItemAfterAdd=True)],
             "m_onSaveCartItemEvs": [recv("ev_leave_aisle", "celebrate"), recv("ev_home", "home")]}]


def overlay(number, check_events, cart_place):
    shop = {"type": "LarkmoorShop",
            "m_onCheckListEvs": [dict(recv(ev, sender, 2), m_onCheckResultEv=send("shop", "ev_result_"))
                                 for ev, sender in check_events],
            "m_onCompleteEvs": send("shop", "ev_list_done"),
            "m_listView": MAIN + "/List",
            "m_particleController": OVERLAY + "/Sparkle",
            "m_particlePlace": OVERLAY}
    return obj("Overlay", stretch(), children=[
        {"template": "templates/answer_feedback", "rect": {"m_anchoredPosition": list(cart_place)}},
        {"template": "templates/sparkle"},
        {"template": "templates/home_button"},
        {"template": "templates/celebration"},
        obj("LobbySave", rect(), [
            {"type": "PtdObject"}, {"type": "LarkmoorCartItem", "m_type": "aisle"},
            {"type": "LarkmoorCartItemSave", "m_isInjectAisle": True, "m_injectedAisleName": "aisle",
             "m_cartItem": OVERLAY + "/LobbySave",
             "m_onAddImageEvs": [recv("ev_list_done", "shop", m_imageToSave=f"sprites/lobby/aisle{number}",
                                      m_createItemAfterAdd=True)],
             "m_onSaveCartItemEvs": [recv("ev_leave_aisle", "celebrate")]}]),
        obj("Shop", rect(), [{"type": "PtdObject"}, shop]),
        obj("Exit", rect(), [{"type": "PtdObject"}, {"type": "PtdNavigatorScene", "m_navSceneEvs": [
            dict(recv("ev_leave_aisle", "celebrate"), m_sceneId="lobby")]}]),
    ])


def scene(screen_id, aisle_id, background, main_children, over):
    return {"objects": [{
        "name": "Canvas",
        "scripts": [{"type": "Canvas"},
                    {"type": "CanvasScaler", "m_referenceResolution": [1920, 1080], "m_screenMatchMode": 1}],
        "children": [
            obj("Starter", rect(), [{"type": "SceneStarter",
                                     "m_sceneControllerObjs": ["/Canvas/ListController", "/Canvas/GameController"]}]),
            obj("ListController", rect(), [{"type": "LarkmoorListController", "m_listView": MAIN + "/List",
                                            "m_aisleId": aisle_id, "m_keepPrevListData": True,
                                            "m_isTappable": False}]),
            obj("GameController", rect(), [{"type": "PtdGameController", "m_screenId": screen_id,
                                            "m_mainScreen": "/Canvas/Root", "m_objectRoot": MAIN}]),
            obj("Root", stretch(), children=[
                obj("Main", stretch(), children=[
                    obj("Background", stretch(), [image(background)]),
                    *main_children,
                    {"template": "templates/list_panel",
                     "rect": {"m_anchorMin": [0, 0.5], "m_anchorMax": [0, 0.5], "m_anchoredPosition": [260, 0]}},
                ]),
                over,
            ]),
        ]}]}


def cart(place, size=420):
    return {"template": "templates/cart", "rect": rect(place, (size, size)),
            "children": [{"name": "DropArea", "rect": {"m_sizeDelta": [size, size]}}]}


# ---------------------------------------------------------------- claw machine

def toys_scene():
    sprite = lambda n: f"sprites/goods/toys/{n}"
    machine_pos, k = (-40, -20), 1.6                     # the machine sprite is 420 x 640
    mw, mh = 420 * k, 640 * k

    def local(sx, sy):                                   # sprite pixel to machine-local units
        return (sx * k - mw / 2, mh / 2 - sy * k)

    # The toys and the claw lie in a box whose y counts from below the glass floor, so that the
    # claw's empty grab stops with its lower edge on the floor.
    box_y = local(0, 400)[1] - 120
    floor_y = 120
    toy_size = 96
    toy_xs = [-135, -50, 35, 120, 205]
    claw_start = (-215, local(0, 100)[1] - 110 - box_y)  # under the glass top, over the chute
    glass_top, glass_bottom = local(0, 50)[1], local(0, 430)[1]
    glass_y = (glass_top + glass_bottom) / 2
    display = (470, 250)
    cart_place = (750, -305)
    drop_button = "clawbutton"
    machine_done = [switch(recv("ev_reset", "claw_machine"), True),
                    switch(recv("ev_right_", "claw_machine", 2), True)]

    toys = []
    for name, x in zip(TOYS, toy_xs):
        toys.append(obj(name, rect((x, floor_y + toy_size / 2), (toy_size, toy_size)), [
            {"type": "PtdObject"}, image(sprite(name)),
            wiggle("tw_prize", 1.1),
            audio_visual(av(recv("ev_result_right_" + name, "shop"), "tw_prize", (), send("toy", "ev_in_cart_" + name)),
                         av(recv("ev_result_wrong_" + name, "shop"), "tw_prize", ("boing",), send("toy", "ev_gone_" + name))),
            activator(recv("ev_in_cart_" + name, own=True), False),
            activator(recv("ev_gone_" + name, own=True), False),
            activator(recv("ev_in_cart_" + name, own=True), True, MAIN + "/CartPile/" + name),
            *cart_save(name, sprite, f"{MAIN}/Machine/Glass/Toys/{name}"),
        ]))

    # The claw opens and closes by its picture alone, so a grabbed toy keeps its size.
    claw_picture = f"{MAIN}/Machine/Glass/Toys/Claw/Picture"

    def on_picture(tw):
        tw["m_tweenData"]["m_otherTarget"] = claw_picture
        return tw

    claw = obj("Claw", rect(claw_start, (144, 216)), [
        {"type": "PtdObject"},
        on_picture(tw_scale("tw_open", [(1.25, OUT_QUAD, 0.25, 0)])),
        on_picture(tw_scale("tw_grab", [(0.85, IN_QUAD, 0.25, 0)])),
        on_picture(tw_scale("tw_normal", [(1, OUT_QUAD, 0.2, 0)])),
        {"type": "PtdPositionMoverReceiver",
         "m_moveLeftEv": recv("ev_claw_left", "clawnav"), "m_moveRightEv": recv("ev_claw_right", "clawnav"),
         "m_moveDone": recv("ev_claw_stop", "clawnav"), "m_usingConstantSpeed": True,
         "m_constantSpeed": [320, 0], "m_xMoveLimit": [claw_start[0], toy_xs[-1]],
         "m_activateEvs": [switch(recv("ev_drop", drop_button), False), *machine_done]},
    ], children=[
        # The rope reaches up behind the machine's top.
        obj("Rope", rect((0, 108 + 350), (12, 700)), [image(None, m_color=[0.56, 0.64, 0.68, 1])]),
        obj("Picture", rect((0, 0), (144, 216)), [image("sprites/stations/claw")]),
        obj("GrabPlace", rect((0, -60), (10, 10))),
    ])

    glass = obj("Machine", rect(machine_pos, (mw, mh)), [image("sprites/stations/claw_machine")], [
        # The glass clips the rope above the machine and the toy falling into the chute.
        obj("Glass", rect((0, glass_y), (340 * k, glass_top - glass_bottom)),
            [{"type": "Mask", "m_showMaskGraphic": False}], [
                obj("Toys", rect((0, box_y - glass_y), (mw, mh)), children=[*toys, claw])]),
        obj("Shine", rect(local(68, 265), (40 * k, 330 * k)), [image("sprites/stations/glass_shine")]),
        obj("Top", rect(local(210, 55), (420 * k, 110 * k)), [image("sprites/stations/claw_machine_top")]),
    ])

    def arrow(name, sprite_name, x, event):
        return obj(name, rect((x, 110), (170, 170)), [
            {"type": "PtdObject"}, image(sprite_name, True),
            {"type": "PtdPressMover", "m_onPressBeginEv": send("clawnav", event),
             "m_onPressEndEv": send("clawnav", "ev_claw_stop"),
             "m_activateEvs": [switch(recv("ev_drop", drop_button), False), *machine_done]},
            tw_scale("tw_tap", [(0.9, OUT_QUAD, 0.08, 0), (1, OUT_BACK, 0.18, 0)]),
            audio_visual(av(recv(event, "clawnav"), "tw_tap", ("tap",))),
        ])

    button = obj("DropButton", rect((470, -90), (220, 220)), [
        {"type": "PtdObject"}, image("sprites/stations/claw_button", True),
        tappable(drop_button, "ev_drop", "tap", 0.5, switches=[switch(recv("ev_drop", own=True), False),
                                                             *machine_done]),
        *pop_on_tap("ev_drop"),
        tw_scale("tw_idle", [(1.08, IN_OUT_QUAD, 0.5, 0), (1, IN_OUT_QUAD, 0.5, 0)], {"m_loopCount": -1}),
    ])

    machine = obj("ClawMachine", rect(), [
        {"type": "PtdObject"},
        {"type": "ClawMachineController", "m_clawToyEv": recv("ev_drop", drop_button),
         "m_toys": [f"{MAIN}/Machine/Glass/Toys/{n}" for n in TOYS], "m_claw": f"{MAIN}/Machine/Glass/Toys/Claw",
         "m_clawGrabPlace": f"{MAIN}/Machine/Glass/Toys/Claw/GrabPlace", "m_displayToyPlace": f"{MAIN}/Display"}])

    main = [
        glass,
        obj("Display", rect(display, (10, 10))),
        arrow("ArrowLeft", "sprites/ui/arrow_left", 375, "ev_claw_left"),
        arrow("ArrowRight", "sprites/ui/arrow_right", 565, "ev_claw_right"),
        button,
        cart(cart_place),
        cart_pile(TOYS, sprite, cart_place),
        machine,
    ]
    return scene("aisle_toys", "toys", "sprites/aisle/bg_aisle_toys", main,
                 overlay(TOYS_NUMBER, [("ev_right_", "claw_machine")], cart_place)), \
        aisle_description("toys", TOYS, sprite, 1, 3, "Toys")


# ---------------------------------------------------------------- vegetable scale

def vege_scale_scene():
    sprite = lambda n: f"sprites/goods_large/vegetables/{n}"
    small = lambda n: f"sprites/goods/vegetables/{n}"
    scale_pos, k = (-80, -230), 1.3                       # the scale sprite is 400 x 340
    plate_top = scale_pos[1] + 340 * k / 2 - 62 * k
    bag_size = (230, 276)
    bag_pos = (scale_pos[0], plate_top + bag_size[1] / 2 - 10)
    cart_place = (750, -305)
    label_pos = (330, -150)
    stamp_up, stamp_down = (330, 170), (330, -70)
    ctrl = "vegeweightcontroller"

    bags = []
    for n, name in enumerate(VEGETABLES, 1):
        bags.append(obj(name, rect(bag_pos, bag_size, localScale=[0, 0, 1]), [
            {"type": "PtdObject"}, image("sprites/stations/vege_bag"),
            tw_scale("tw_show", [(1.08, OUT_QUAD, 0.3, 0), (1, IN_QUAD, 0.12, 0)]),
            tw_move("tw_to_cart", [((cart_place[0], cart_place[1] + 60), IN_OUT_QUAD, 0.6, 0.3)]),
            tw_scale("tw_to_cart", [(0.45, IN_OUT_QUAD, 0.6, 0.3)]),
            audio_visual(av(recv(f"ev_show_bag{n}", ctrl), "tw_show", ("pop",), send("scale", "ev_bag_on_scale")),
                         av(recv(f"ev_stamp_done{n}", ctrl), "tw_to_cart", ("swoosh",),
                            send("good", "ev_cart_" + name))),
            activator(recv("ev_result_right_" + name, "shop"), False),
            activator(recv("ev_result_right_" + name, "shop"), True, MAIN + "/CartPile/" + name),
            *cart_save(name, small, f"{MAIN}/Bags/{name}"),
        ], children=[obj("Vegetable", rect((0, -20), (150, 150)), [image(small(name))])], active=False))

    buttons, button_pictures = [], []
    for b in range(4):
        x = -300 + b * 200
        path = f"{MAIN}/Buttons/Button{b + 1}"
        button_pictures.append(path + "/Picture")
        buttons.append(obj(f"Button{b + 1}", rect((x, 350), (180, 180)), [
            {"type": "PtdObject"}, image("sprites/stations/scale_button", True),
            tappable("scalebutton", f"ev_pick_{b + 1}", "tap", 0.3, inactive=True, switches=[
                switch(recv("ev_bag_on_scale", "scale"), True), switch(recv("ev_correct", ctrl, 2), False),
                switch(recv("ev_done", ctrl), False)]),
            *pop_on_tap(f"ev_pick_{b + 1}"),
        ], children=[obj("Picture", rect((0, 0), (120, 120)), [image(None, m_color=[1, 1, 1, 0])])]))

    label = obj("Label", rect(label_pos, (280, 150), localScale=[0, 0, 1]), [
        {"type": "PtdObject"}, image("sprites/stations/weigh_label"),
        tw_scale("tw_print", [(1, OUT_BACK, 0.4, 0.2)]),
        tw_scale("tw_away", [(0, IN_QUAD, 0.25, 0.45)]),
        audio_visual(av(recv("ev_correct", ctrl, 2), "tw_print", (), send("scale", "ev_printed")),
                     av(recv("ev_stamp_done", ctrl, 2), "tw_away")),
    ], children=[obj("Mark", rect((60, 0), (110, 110), localScale=[0, 0, 1]), [
        {"type": "PtdObject"}, image("sprites/stations/stamp_mark"),
        tw_scale("tw_mark", [(1, OUT_BACK, 0.15, 0)]),
        tw_scale("tw_away", [(0, IN_QUAD, 0.2, 0.45)]),
        audio_visual(av(recv("ev_stamped", "scale"), "tw_mark"), av(recv("ev_stamp_done", ctrl, 2), "tw_away")),
    ])])

    stamp = obj("Stamp", rect(stamp_up, (150, 183)), [
        {"type": "PtdObject"}, image("sprites/stations/stamp"),
        tw_move("tw_stamp", [(stamp_down, IN_QUAD, 0.3, 0.1), (stamp_up, OUT_QUAD, 0.3, 0.1)]),
        audio_visual(av(recv("ev_printed", "scale"), "tw_stamp", ("drop",), send("scale", "ev_stamped"))),
    ])

    scale_obj = obj("Scale", rect(scale_pos, (400 * k, 340 * k)), [
        {"type": "PtdObject"}, image("sprites/stations/scale"),
        {"type": "VegeWeightController", "m_bags": [f"{MAIN}/Bags/{n}" for n in VEGETABLES],
         "m_buttons": button_pictures,
         "m_randomDisplayEv": recv("ev_bag_on_scale", "scale"),
         "m_checkCorrectButtonEv": recv("ev_pick_", "scalebutton", 2),
         "m_stampDoneEv": recv("ev_stamped", "scale")}])

    main = [scale_obj, obj("Bags", stretch(), children=bags), obj("Buttons", stretch(), children=buttons),
            label, stamp, cart(cart_place), cart_pile(VEGETABLES, small, cart_place)]
    return scene("aisle_vege", "vege", "sprites/aisle/bg_aisle_vegetables", main,
                 overlay(VEGE_NUMBER, [("ev_cart_", "good")], cart_place)), \
        aisle_description("vege", VEGETABLES, sprite, 1, 3, "Vege")


# ---------------------------------------------------------------- fishing pond

def fish_scene():
    sprite = lambda n: f"sprites/goods/fish/{n}"
    pond_pos, pond_size = (80, -190), (1040, 437)          # the pond sprite is 1000 x 420
    cart_place = (760, 215)
    # Where each fish swims to and fro, in pond-local units.
    lanes = [((-330, 30), (-80, 50)), ((-340, -60), (-100, -80)), ((-20, 40), (260, 20)),
             ((60, -90), (320, -70)), ((300, 50), (100, 60)), ((-200, -10), (100, -20)),
             ((340, -20), (180, -90))]
    fish = []
    for k, (name, (a, b)) in enumerate(zip(FISH, lanes), 1):
        swim_time = 2.4 + 0.35 * k
        fish.append(obj(name, rect(a, (110, 110)), [
            {"type": "PtdObject"}, image(sprite(name)),
            tw_move("tw_swim", [(b, IN_OUT_QUAD, swim_time, 0), (a, IN_OUT_QUAD, swim_time, 0)],
                    {"m_loopCount": -1}),
            tw_move("tw_caught", [((cart_place[0] - pond_pos[0], cart_place[1] - pond_pos[1] + 40), IN_OUT_QUAD,
                                   0.7, 0.1)]),
            tw_move("tw_back", [(a, IN_OUT_QUAD, 0.7, 0.2)]),
            wiggle("tw_escape", 1.0),
            # A stop reports done at once, so the swim stops in a component of its own.
            {"type": "PtdVisual", "m_visualEvs": [
                dict(recv(f"ev_catch_fish{k}", "fishcontroller"), m_data=[{"m_tweenId": "tw_swim", "m_shouldStop": True}]),
                dict(recv(f"ev_catcher_broken{k}", "fishcontroller"),
                     m_data=[{"m_tweenId": "tw_swim", "m_shouldStop": True}])]},
            {"type": "PtdVisual", "m_visualEvs": [
                dict(recv(f"ev_catch_fish{k}", "fishcontroller"), m_data=[{"m_tweenId": "tw_caught"}],
                     m_onDoneTweenEv=send("good", "ev_cart_" + name)),
                dict(recv("ev_result_wrong_" + name, "shop"),
                     m_data=[{"m_tweenId": "tw_back"}], m_onDoneTweenEv=send("fish", "ev_swim_" + name)),
                dict(recv("ev_swim_" + name, own=True), m_data=[{"m_tweenId": "tw_swim"}]),
                dict(recv(f"ev_catcher_broken{k}", "fishcontroller"), m_data=[{"m_tweenId": "tw_escape"}],
                     m_onDoneTweenEv=send("fish", f"ev_net_wrong_{k}")),
                dict(recv(f"ev_net_wrong_{k}", own=True), m_data=[{"m_tweenId": "tw_swim"}]),
            ]},
            activator(recv("ev_result_right_" + name, "shop"), False),
            activator(recv("ev_result_right_" + name, "shop"), True, MAIN + "/CartPile/" + name),
            *cart_save(name, sprite, f"{MAIN}/Water/{name}"),
        ]))

    def net_picture(name, sprite_name, shown):
        return obj(name, rect((0, 0), (224, 336)), [
            {"type": "PtdObject"}, image(sprite_name),
            wiggle("tw_torn", 1.2),
            activator(recv("ev_catcher_broken", "fishcontroller", 2), not shown, f"{MAIN}/Water/Catcher/{name}"),
            activator(recv("ev_net_mended", "fish"), shown, f"{MAIN}/Water/Catcher/{name}"),
        ] + ([audio_visual(av(recv("ev_catcher_broken", "fishcontroller", 2), "tw_torn", ("boing",),
                              send("fish", "ev_net_mended")))] if not shown else []), active=shown)

    # The catcher moves in the pond's own units: the water lies exactly over the pond.
    net = obj("Catcher", rect((0, -40), (224, 336)), children=[
        net_picture("Net", "sprites/stations/fish_net", True),
        net_picture("Torn", "sprites/stations/fish_net_broken", False),
        # The middle of the hoop, 100 pixels below the top of the 420-pixel picture.
        obj("Hoop", rect((0, 336 / 2 - 80), (20, 20))),
    ])

    pond = obj("Pond", rect(pond_pos, pond_size), [
        {"type": "PtdObject"}, image("sprites/stations/pond", True),
        {"type": "FishController", "m_fishes": [f"{MAIN}/Water/{n}" for n in FISH],
         "m_catcher": MAIN + "/Water/Catcher", "m_catchArea": MAIN + "/Water/Catcher/Hoop",
         "m_xBorder": [-400, 400], "m_yBorder": [-190, 10],
         "m_fishCorrectDone": recv("ev_result_right_", "shop", 2),
         "m_fishWrongDone": recv("_wrong_", None, 1, m_senderId="", m_compareSenderType=1),
         "m_listDone": recv("ev_list_done", "shop")},
    ])
    water = obj("Water", rect(pond_pos, pond_size), children=[*fish, net])

    main = [pond, water, cart(cart_place, 380), cart_pile(FISH, sprite, cart_place)]
    return scene("aisle_fish", "fish", "sprites/aisle/bg_aisle_fish", main,
                 overlay(FISH_NUMBER, [("ev_cart_", "good")], cart_place)), \
        aisle_description("fish", FISH, sprite, 1, 3, "Fish")


def compact(value):
    return json.dumps(value, separators=(", ", ": "), ensure_ascii=False)


def layout(value, indent=0, key=0, width=110):
    """The scene files' layout: a value on one line when it fits in the width, else one member a line."""
    one_line = compact(value)
    if len(one_line) + indent + key <= width or not isinstance(value, (dict, list)) or not value:
        return one_line
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        members = [pad + json.dumps(k) + ": " + layout(v, indent + 1, len(json.dumps(k)) + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(members) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + layout(v, indent + 1) for v in value) + "\n" + " " * indent + "]"


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(layout(data) + "\n")


def main():
    for name, (scene_data, aisle_data) in (("toys", toys_scene()), ("vege", vege_scale_scene()),
                                           ("fish", fish_scene())):
        write(os.path.join(SCENES, f"aisle_{name}.json"), scene_data)
        write(os.path.join(AISLES, f"{name}.json"), aisle_data)
    print("station scenes written under", SCENES)


if __name__ == "__main__":
    main()
