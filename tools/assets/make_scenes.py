#!/usr/bin/env python3
"""Writes the generated aisle scenes with their aisle descriptions, and the lobby's street.

    python3 tools/assets/make_scenes.py

The stations (claw machine, vegetable scale, fishing pond, burger counter, fresh-food check) and
the make-up, clothes and sweets shelves are built from the same pieces as the hand-made shelf
aisles (list board, cart, answer badges, sparkle, home button,
celebration) and wired by events; the scene files are written to assets/scenes/ and the
descriptions to assets/resources/aisles/. Positions are canvas units of the 1920 x 1080 canvas
around its centre, y up.
"""
import json
import os
import sys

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


# ---------------------------------------------------------------- portrait screens

# Screens taller than wide lay a scene out on a canvas of this size (wider or taller screens see
# more of it). Scenes name it in their canvas scaler and give objects a "portrait" placement.
PORTRAIT_CANVAS = (1080, 1920)
PORTRAIT_SCALER = {"m_portraitReferenceResolution": list(PORTRAIT_CANVAS)}
# The widest and the tallest portrait canvases (3:4 tablets, 20:9 phones): a backdrop moved off the
# screen's centre reaches their edges.
PORTRAIT_REACH = (1440, 2400)


def moved(r, delta):
    """A portrait placement that moves a rectangle by delta canvas units. Drops and snaps compare
    the sums of anchored positions, so it is the anchored position that moves."""
    at = (r or {}).get("m_anchoredPosition", [0, 0])
    return {"m_anchoredPosition": [at[0] + delta[0], at[1] + delta[1]]}


def portrait_canvas(scene_data):
    """The scene's canvas scales against the portrait canvas on portrait screens."""
    canvas = scene_data["objects"][0] if "objects" in scene_data else scene_data
    canvas["scripts"][1].update(PORTRAIT_SCALER)
    return canvas


def set_portrait(o, placement):
    """Gives an object its portrait placement, written right after its rectangle (or its name)."""
    items = [(k, v) for k, v in o.items() if k != "portrait"]
    keys = [k for k, _ in items]
    after = next((k for k in ("rect", "active", "name", "template") if k in keys), None)
    items.insert(keys.index(after) + 1 if after else 0, ("portrait", placement))
    o.clear()
    o.update(items)


def portrait_station(scene_data, left, right):
    """Portrait screens for a station: its playing field (Main) keeps its landscape arrangement,
    scaled so that the part from x = left to x = right fills the screen's width, under the buttons.
    Everything in it keeps its place, so the moves between its parts (to the cart, to the plate)
    and the drops stay right. The backdrop reaches the screen's edges, the list stands full-size
    below the field on the left, and the answers over the field follow their places."""
    root = find_child(portrait_canvas(scene_data), "Root")
    main, over = find_child(root, "Main"), find_child(root, "Overlay")
    w, h = PORTRAIT_CANVAS
    k = min(1.0, (w - 40) / (right - left))
    centre = (round(-k * (left + right) / 2, 1), round(h / 2 - 200 - 540 * k, 1))
    set_portrait(main, {"m_anchorMin": [0.5, 0.5], "m_anchorMax": [0.5, 0.5], "m_anchoredPosition": list(centre),
                        "m_sizeDelta": [1920, 1080], "m_localScale": [round(k, 4), round(k, 4), 1]})
    # The field's units on the screen: from the field's centre, k to a unit.
    to_field = lambda x, y: [round((x - centre[0]) / k, 1), round((y - centre[1]) / k, 1)]
    # How far the screen's edges may lie from the field's centre, in its units.
    reach = ((PORTRAIT_REACH[0] / 2 + abs(centre[0])) / k, (PORTRAIT_REACH[1] / 2 + abs(centre[1])) / k)
    list_at = (40 + 260 - w / 2, ((centre[1] - 540 * k) - h / 2) / 2)
    for o in main["children"]:
        kind = o.get("template")
        if kind == "templates/backdrop":
            set_portrait(o, {"m_sizeDelta": [max(0, round(2 * reach[0] - 1920 + 40)), round(2 * reach[1] - 1080 + 40)]})
        elif kind == "templates/list_panel":
            x, y = to_field(*list_at)
            set_portrait(o, {"m_anchoredPosition": [round(x + 960, 1), y],
                             "m_localScale": [round(1 / k, 4), round(1 / k, 4), 1]})
    for o in over["children"]:
        if o.get("template") == "templates/answer_feedback":
            x, y = o["rect"]["m_anchoredPosition"]
            set_portrait(o, {"m_anchoredPosition": [round(centre[0] + k * x, 1), round(centre[1] + k * y, 1)]})
    return scene_data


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


def overlay(aisle, number, check_events, cart_place, hint_goal=None, hint_steps=None):
    """The shop, its answers, the way home and the aisle's entry for the lobby. The shop names the
    good to find and each right one; after eight idle seconds a hand shows the next step: the drag
    of the good to hint_goal (where goods lying directly under Main are dragged to), or the control
    that hint_steps (a station's controller) names."""
    shop = {"type": "LarkmoorShop",
            "m_onCheckListEvs": [dict(recv(ev, sender, 2), m_onCheckResultEv=send("shop", "ev_result_"))
                                 for ev, sender in check_events],
            "m_onCompleteEvs": send("shop", "ev_list_done"),
            "m_listView": MAIN + "/List",
            "m_particleController": OVERLAY + "/Sparkle",
            "m_particlePlace": OVERLAY,
            "m_voicePrefix": "voice_", "m_findVoicePrefix": "voice_find_", "m_doneVoice": "voice_well_done"}
    hint = []
    if hint_goal or hint_steps:
        shop.update({"m_hintHand": OVERLAY + "/HintHand", "m_goodsParent": MAIN, "m_hintDelay": 8})
        if hint_goal:
            shop["m_hintGoal"] = hint_goal
        if hint_steps:
            shop["m_hintSteps"] = hint_steps
        hint = [obj("HintHand", rect(size=(150, 150), pivot=[0.5, 1]), [image("sprites/ui/hand_pointer")],
                    active=False)]
    return obj("Overlay", stretch(), children=[
        {"template": "templates/answer_feedback", "rect": {"m_anchoredPosition": list(cart_place)}},
        {"template": "templates/sparkle"},
        {"template": "templates/home_button"},
        {"template": "templates/celebration"},
        {"template": "templates/camera_button"},
        {"template": "templates/confetti"},
        # The lobby's star on this aisle's entrance.
        obj("Record", rect(), [{"type": "PtdObject"}, {"type": "PtdRecordNumber", "m_recordEvs": [
            dict(recv("ev_list_done", "shop"), m_recordIds=[f"aisle_done_{aisle}"])]}]),
        *hint,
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


def backdrop(background):
    """The widened backdrop of an aisle background, continued above and below in its manifest's colours."""
    name = "sprites/backdrops/aisle_" + background.rsplit("bg_aisle_", 1)[1]
    with open(os.path.join(ROOT, "assets", "resources", "sprites", "manifest.json"), encoding="utf-8") as f:
        entry = next(e for e in json.load(f)["sprites"] if e["path"] == name)
    return {"template": "templates/backdrop", "children": [
        {"name": "Above", "scripts": [{"type": "Image", "m_color": entry["above"].lower()}]},
        {"name": "Below", "scripts": [{"type": "Image", "m_color": entry["below"].lower()}]},
        {"name": "Picture", "scripts": [{"type": "Image", "m_sprite": name}]}]}


def scene(screen_id, aisle_id, background, main_children, over, controllers=()):
    """An aisle scene; controllers are extra scene controllers (name, script) that start after the
    list controller, so they find the aisle's list generated."""
    return {"objects": [{
        "name": "Canvas",
        "scripts": [{"type": "Canvas"},
                    {"type": "CanvasScaler", "m_referenceResolution": [1920, 1080], "m_screenMatchMode": 1}],
        "children": [
            obj("Starter", rect(), [{"type": "SceneStarter", "m_sceneControllerObjs": [
                "/Canvas/ListController", *[f"/Canvas/{name}" for name, _ in controllers], "/Canvas/GameController"]}]),
            obj("ListController", rect(), [{"type": "LarkmoorListController", "m_listView": MAIN + "/List",
                                            "m_aisleId": aisle_id, "m_keepPrevListData": True,
                                            "m_isTappable": False}]),
            *[obj(name, rect(), [script]) for name, script in controllers],
            obj("GameController", rect(), [{"type": "PtdGameController", "m_screenId": screen_id,
                                            "m_mainScreen": "/Canvas/Root", "m_objectRoot": MAIN}]),
            obj("Root", stretch(), children=[
                obj("Main", stretch(), children=[
                    backdrop(background),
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
         "m_clawGrabPlace": f"{MAIN}/Machine/Glass/Toys/Claw/GrabPlace", "m_displayToyPlace": f"{MAIN}/Display",
         "m_leftArrow": MAIN + "/ArrowLeft", "m_rightArrow": MAIN + "/ArrowRight", "m_dropButton": MAIN + "/DropButton"}])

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
    return portrait_station(scene("aisle_toys", "toys", "sprites/aisle/bg_aisle_toys", main,
                 overlay("toys", TOYS_NUMBER, [("ev_right_", "claw_machine")], cart_place,
                         hint_steps=MAIN + "/ClawMachine")), -376, 960), \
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
    return portrait_station(scene("aisle_vege", "vege", "sprites/aisle/bg_aisle_vegetables", main,
                 overlay("vege", VEGE_NUMBER, [("ev_cart_", "good")], cart_place, hint_steps=MAIN + "/Scale")), -390, 960), \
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
    return portrait_station(scene("aisle_fish", "fish", "sprites/aisle/bg_aisle_fish", main,
                 overlay("fish", FISH_NUMBER, [("ev_cart_", "good")], cart_place, hint_steps=MAIN + "/Pond")), -440, 970), \
        aisle_description("fish", FISH, sprite, 1, 3, "Fish")


# ---------------------------------------------------------------- aisles with shelves

# Lobby numbers of the aisles below (the pictures sprites/lobby/aisle<N>).
BURGER_NUMBER, FRESH_NUMBER, MAKEUP_NUMBER, CLOTHES_NUMBER, SWEETS_NUMBER = 8, 9, 10, 11, 12

SWEETS = ["candy", "lollipop", "chocolate", "honey", "popcorn", "shaved_ice", "dango"]
# The make-up and clothes shelves have one slot per category; a slot shows the listed good of its
# category, or one of its goods at random. Lists take at most one good of a category, so every
# listed good has a slot of its own.
MAKEUP = [("lips", ["lipstick", "nail_polish"]), ("skin", ["lotion", "soap"]), ("bath", ["sponge"]),
          ("teeth", ["toothbrush"]), ("hair", ["comb", "ribbon"]), ("mirror", ["mirror"])]
CLOTHES = [("tops", ["t_shirt", "dress"]), ("trousers", ["jeans"]), ("feet", ["socks", "sneaker"]),
           ("warm", ["scarf", "gloves"]), ("coats", ["coat"]), ("heads", ["cap", "hat"])]
# The fillings of the burger; the buns are always on the counter.
TOPPINGS = ["patty", "cheese_slice", "tomato_slice", "lettuce_leaf", "onion_rings", "pickles"]
# Goods of the fresh-food check: each has a rotten picture under sprites/stations/rotten.
FRESH = [("fruit", "apple"), ("fruit", "banana"), ("fruit", "pear"), ("vegetables", "tomato"),
         ("vegetables", "carrot"), ("bakery", "bread"), ("dairy", "cheese"), ("fish", "fish"),
         ("fruit", "strawberry")]

SHELF_PLACE, SHELF_SIZE = (110, 125), (1060, 596)        # the shelving unit of the shelf aisles
SHELF_XS, SHELF_YS = (-243, 110, 463), (310, 124, -61)   # goods standing on its three planks
CART_PLACE = (750, -305)


def categorised_description(name, categories, sprite_of, min_items, max_items, label):
    return {"name": label, "scripts": [{"type": "LarkmoorAisle", "m_aisleName": name, "m_isLobbyItem": False,
            "m_minTotalListItem": min_items, "m_maxTotalListItem": max_items, "m_totalEachItem": 1,
            "m_items": [{"category": c, "item": [{"name": i, "sprite": sprite_of(i)} for i in items]}
                        for c, items in categories]}]}


def shelf_good(name, sprite, pos, active=True):
    """A good on a shelf, dragged to the cart; gone from the shelf and in the cart once it is right."""
    g = {"template": "templates/good", "name": name, "rect": {"m_anchoredPosition": list(pos)}, "scripts": [
        {"type": "Image", "m_sprite": sprite},
        {"type": "PtdDragDrop", "m_successDropEv": send("good", "ev_cart_" + name)},
        activator(recv("_right_" + name, "shop", 3), False),
        activator(recv("_right_" + name, "shop", 3), True, MAIN + "/CartPile/" + name),
        {"type": "LarkmoorCartItemSave", "m_onAddImageEvs": [
            recv("ev_result_right_" + name, "shop", m_imageToSave=sprite, m_createItemAfterAdd=True)]}]}
    if not active:
        g["active"] = False
    return g


def shelf_places(count):
    """Places on the three planks for up to nine goods, rows filled from the top and centred."""
    per_row = {6: [2, 2, 2], 7: [3, 2, 2], 8: [3, 3, 2]}.get(count, [min(3, max(0, count - 3 * r)) for r in range(3)])
    xs_of = {3: SHELF_XS, 2: ((SHELF_XS[0] + SHELF_XS[1]) / 2, (SHELF_XS[1] + SHELF_XS[2]) / 2), 1: (SHELF_XS[1],),
             0: ()}
    return [(round(x), y) for n, y in zip(per_row, SHELF_YS) for x in xs_of[n]]


def shelf_scene(aisle, number, goods, sprite_of, slots=None, filler=None):
    """A shelf aisle: goods (or, with slots, one shown good per slot) dragged to the cart."""
    slots = slots or [[g] for g in goods]
    places = shelf_places(len(slots))
    main = [obj("Shelf", rect(SHELF_PLACE, SHELF_SIZE), [image(f"sprites/aisle/shelf_unit_{aisle}")]),
            cart_pile(goods, sprite_of, CART_PLACE), cart(CART_PLACE)]
    for slot, place in zip(slots, places):
        main += [shelf_good(g, sprite_of(g), place, active=k == 0) for k, g in enumerate(slot)]
    controllers = []
    if filler:
        controllers = [("ShelfFiller", {"type": filler, "m_itemsGroups": [
            {"m_items": [f"{MAIN}/{g}" for g in slot]} for slot in slots]})]
    return portrait_layout(scene(f"aisle_{aisle}", aisle, f"sprites/aisle/bg_aisle_{aisle}", main,
                                 overlay(aisle, number, [("ev_cart_", "good")], CART_PLACE, MAIN + "/Cart"),
                                 controllers), SHELF_AISLE_PORTRAIT)


# Portrait screens: the shelf with its goods across the top under the buttons, the list and the
# cart below it side by side.
SHELF_PORTRAIT_SHIFT = (-110, 255)
CART_PORTRAIT_SHIFT = (-470, -165)
LIST_PORTRAIT_SHIFT = (25, -470)
SHELF_AISLE_PORTRAIT = {"Shelf": SHELF_PORTRAIT_SHIFT, "templates/good": SHELF_PORTRAIT_SHIFT,
                        "CartPile": CART_PORTRAIT_SHIFT, "templates/cart": CART_PORTRAIT_SHIFT,
                        "templates/answer_feedback": CART_PORTRAIT_SHIFT, "templates/list_panel": LIST_PORTRAIT_SHIFT}
# The hand-made shelf aisles, laid out for portrait screens like the generated ones.
HAND_MADE_SHELF_AISLES = ["fruit", "vegetables", "bakery", "dairy"]


def portrait_layout(scene_data, shifts):
    """Portrait placements for the objects of Main and Overlay: shifts maps an object's template
    (or, without one, its name) to how far it moves on the portrait canvas."""
    root = find_child(portrait_canvas(scene_data), "Root")
    for part in ("Main", "Overlay"):
        for o in find_child(root, part).get("children", []):
            shift = shifts.get(o.get("template", o.get("name")))
            if shift:
                set_portrait(o, moved(o.get("rect"), shift))
    return scene_data


def sweets_scene():
    sprite = lambda n: f"sprites/goods/sweets/{n}"
    return shelf_scene("sweets", SWEETS_NUMBER, SWEETS, sprite), \
        aisle_description("sweets", SWEETS, sprite, 1, 4, "Sweets")


def makeup_scene():
    sprite = lambda n: f"sprites/goods/makeup/{n}"
    goods = [g for _, items in MAKEUP for g in items]
    return shelf_scene("makeup", MAKEUP_NUMBER, goods, sprite, [items for _, items in MAKEUP], "MakeupItemsHide"), \
        categorised_description("makeup", MAKEUP, sprite, 1, 4, "Makeup")


def clothes_scene():
    sprite = lambda n: f"sprites/goods/clothes/{n}"
    goods = [g for _, items in CLOTHES for g in items]
    return shelf_scene("clothes", CLOTHES_NUMBER, goods, sprite, [items for _, items in CLOTHES], "ClothItemsHide"), \
        categorised_description("clothes", CLOTHES, sprite, 1, 4, "Clothes")


# ---------------------------------------------------------------- burger counter

def burger_scene():
    sprite = lambda n: f"sprites/goods/burger/{n}"
    base = (-60, -330)                                   # the plate on the counter
    bun_y = base[1] + 50
    places = [(base[0], bun_y + 62 * (k + 1)) for k in range(4)]
    top_bun = (base[0], places[-1][1] + 95)
    homes = [(x, y) for y in (215, 80, -55) for x in (400, 720)]
    topping_size = (320, 130)
    # The places stand between the toppings and the bun's top, bottom one first: a topping is drawn
    # just above its place, so the stack draws from the bottom up whatever order it was built in.
    place_paths = [f"{MAIN}/Place{k + 1}" for k in range(len(places))]

    toppings = []
    for name, home in zip(TOPPINGS, homes):
        placed = "ev_placed_" + name
        toppings.append(obj(name, rect(home, topping_size), [
            {"type": "PtdObject"}, image(sprite(name), True, m_preserveAspect=True),
            {"type": "PtdDragDrop", "m_tapArea": {"m_reference": ".", "m_target": "."},
             "m_dropTarget": MAIN + "/Burger", "m_snapBackDuration": 0.35, "m_snapBackOnSuccess": False,
             "m_hasSuccessDropEv": True, "m_successDropEv": send("topping", "ev_topping_" + name),
             "m_beginDragSfx": {"m_sfxName": "pick"}, "m_endDragSfx": {"m_sfxName": "drop"},
             # A right topping stays on the burger; one on its way is not picked up again.
             "m_activateEvs": [switch(recv("_right_" + name, "shop", 3), False),
                               switch(recv("ev_topping_" + name, own=True), False),
                               switch(recv("ev_home_" + name, own=True), True)]},
            # Each topping asks the counter for its place: its place on the list, or the highest
            # free one when it is not listed.
            {"type": "BurgerController", "m_placeToppingEv": recv("ev_topping_", own=True, cmp=2),
             "m_onCorrectToppingEv": recv("ev_result_right_", "shop", 2),
             "m_toToppingAreaEv": send("topping", "ev_to_place_"), "m_toppingPlaces": place_paths},
            *[tw_move(f"tw_place{k + 1}", [(p, OUT_QUAD, 0.3, 0)]) for k, p in enumerate(places)],
            tw_scale("tw_land", [(1.1, OUT_QUAD, 0.1, 0), (1, OUT_BACK, 0.15, 0)]),
            tw_move("tw_back", [(home, IN_OUT_QUAD, 0.5, 0.25)]),
            {"type": "PtdVisual", "m_visualEvs": [
                dict(recv(f"ev_to_place_{k + 1}", own=True), m_data=[{"m_tweenId": f"tw_place{k + 1}"}],
                     m_onDoneTweenEv=send("topping", placed)) for k in range(len(places))]},
            # Landed: the shop judges it, unless it only went back to its place on a later visit.
            {"type": "PtdAudioVisual", "m_activateEvs": [switch(recv("ev_found_right_" + name, "shop"), False)],
             "m_audioVisualEvs": [av(recv(placed, own=True), "tw_land", ("pop",), send("good", "ev_cart_" + name))]},
            audio_visual(av(recv("ev_result_wrong_" + name, "shop"), "tw_back", ("boing",),
                            send("topping", "ev_home_" + name)),
                         av(recv("ev_found_right_" + name, "shop"), "tw_land", (),
                            send("topping", "ev_topping_" + name))),
            *cart_save(name, sprite, f"{MAIN}/{name}"),
        ]))

    burger = obj("Burger", rect((base[0], base[1] + 180), (520, 640)), [image(None, m_color=[1, 1, 1, 0])], [
        obj("Plate", rect((0, -180), (460, 131)), [image("sprites/stations/plate")]),
        obj("BunBottom", rect((0, bun_y - base[1] - 180), (320, 100)), [image(sprite("bun_bottom"))]),
    ])
    place_objs = [obj(f"Place{k + 1}", rect(p, (10, 10))) for k, p in enumerate(places)]
    bun_top = obj("BunTop", rect((top_bun[0], top_bun[1] + 260), (320, 150), localScale=[0, 0, 1]), [
        {"type": "PtdObject"}, image(sprite("bun_top")),
        tw_scale("tw_close", [(1, OUT_QUAD, 0.15, 0.1)]),
        tw_move("tw_close", [(top_bun, OUT_QUAD, 0.45, 0.1)]),
        audio_visual(av(recv("ev_list_done", "shop"), "tw_close", ("drop",)))])
    shelf = obj("Shelf", rect((560, 80), (760, 428)), [image("sprites/aisle/shelf_unit_meat")])
    main = [shelf, burger, *toppings, *place_objs, bun_top]
    return portrait_station(scene("aisle_burger", "burger", "sprites/aisle/bg_aisle_meat", main,
                 overlay("burger", BURGER_NUMBER, [("ev_cart_", "good")], (base[0] + 300, base[1] + 200),
                         MAIN + "/Burger", hint_steps=f"{MAIN}/{TOPPINGS[0]}")), -320, 940), \
        aisle_description("burger", TOPPINGS, sprite, 1, 4, "Burger")


# ---------------------------------------------------------------- fresh-food check

def fresh_scene():
    sprite_of = {name: f"sprites/goods/{group}/{name}" for group, name in FRESH}
    sprite = lambda n: sprite_of[n]
    names = [n for _, n in FRESH]
    table = (120, -330)
    look = (table[0], table[1] + 40)

    goods = []
    for name, home in zip(names, shelf_places(len(names))):
        own = lambda ev: recv(ev + name, own=True)
        goods.append(obj(name, rect(home, (150, 150)), [
            {"type": "PtdObject"}, image(sprite(name), True, m_preserveAspect=True),
            {"type": "PtdDragDrop", "m_tapArea": {"m_reference": ".", "m_target": "."},
             "m_dropTarget": MAIN + "/Table", "m_snapBackDuration": 0.35, "m_snapBackOnSuccess": False,
             "m_hasSuccessDropEv": True, "m_successDropEv": send("inspect", "ev_look_" + name),
             "m_beginDragSfx": {"m_sfxName": "pick"}, "m_endDragSfx": {"m_sfxName": "drop"},
             "m_activateEvs": [switch(own("ev_look_"), False), switch(own("ev_home_"), True)]},
            tw_move("tw_look", [(look, OUT_QUAD, 0.3, 0)]),
            tw_scale("tw_look", [(1.3, OUT_QUAD, 0.3, 0), (1.3, LINEAR, 0.45, 0)]),
            tw_move("tw_to_cart", [((CART_PLACE[0], CART_PLACE[1] + 60), IN_OUT_QUAD, 0.55, 0)]),
            tw_scale("tw_to_cart", [(1, IN_OUT_QUAD, 0.55, 0)]),
            tw_scale("tw_turn", [(1.3, LINEAR, 0.05, 0)]),
            wiggle("tw_rot", 0.9),
            tw_scale("tw_gone", [(0, IN_QUAD, 0.35, 0.1)]),
            tw_move("tw_home", [(home, LINEAR, 0.01, 0)]),
            tw_scale("tw_home", [(1, OUT_BACK, 0.35, 0.4)]),
            tw_move("tw_back", [(home, IN_OUT_QUAD, 0.5, 0.25)]),
            tw_scale("tw_back", [(1, IN_OUT_QUAD, 0.5, 0.25)]),
            audio_visual(av(own("ev_look_"), "tw_look", ("swoosh",), send("inspect", "ev_inspect_" + name))),
            # Only the good under the magnifier hears the verdict: it listens from its own
            # inspection until the next good's.
            {"type": "PtdAudioVisual", "m_isInactive": True,
             "m_activateEvs": [switch(own("ev_inspect_"), True), switch(recv("ev_inspect_", "inspect", 2), False)],
             "m_audioVisualEvs": [
                 av(recv("ev_not_rotten", "rottencontroller"), "tw_to_cart", ("list_checked",),
                    send("good", "ev_cart_" + name)),
                 av(recv("ev_rotten", "rottencontroller"), "tw_turn", (), send("fresh", "ev_rotten_" + name))]},
            activator(own("ev_rotten_"), True, f"{MAIN}/{name}/Rotten"),
            activator(own("ev_gone_"), False, f"{MAIN}/{name}/Rotten"),
            audio_visual(av(own("ev_rotten_"), "tw_rot", ("boing",), send("fresh", "ev_spoilt_" + name)),
                         av(own("ev_spoilt_"), "tw_gone", ("swoosh",), send("fresh", "ev_gone_" + name)),
                         av(own("ev_gone_"), "tw_home", ("pop",), send("fresh", "ev_home_" + name)),
                         av(recv("ev_result_wrong_" + name, "shop"), "tw_back", ("boing",),
                            send("fresh", "ev_home_" + name))),
            activator(recv("_right_" + name, "shop", 3), False),
            activator(recv("_right_" + name, "shop", 3), True, MAIN + "/CartPile/" + name),
            *cart_save(name, sprite, f"{MAIN}/{name}"),
        ], children=[obj("Rotten", rect((0, 0), (150, 150)),
                         [image(f"sprites/stations/rotten/{name}", m_preserveAspect=True)], active=False)]))

    table_obj = obj("Table", rect((table[0], table[1] + 30), (440, 300)), [image(None, m_color=[1, 1, 1, 0])], [
        obj("Plate", rect((0, -90), (440, 126)), [image("sprites/stations/plate")]),
        obj("Magnifier", rect((170, 60), (180, 180)), [image("sprites/stations/magnifier")]),
    ])
    # After the goods: the goods hear whose inspection starts before the verdict is given.
    checker = obj("Checker", rect(), [{"type": "PtdObject"}, {"type": "RottenController",
                                                              "m_randomRottenEvs": [recv("ev_inspect_", "inspect", 2)]}])
    main = [obj("Shelf", rect(SHELF_PLACE, SHELF_SIZE), [image("sprites/aisle/shelf_unit_fruit")]),
            table_obj, cart_pile(names, sprite, CART_PLACE), cart(CART_PLACE), *goods, checker]
    return portrait_station(scene("aisle_fresh", "fresh", "sprites/aisle/bg_aisle_fruit", main,
                 overlay("fresh", FRESH_NUMBER, [("ev_cart_", "good")], CART_PLACE, MAIN + "/Table/Plate")), -420, 960), \
        aisle_description("fresh", names, sprite, 1, 4, "Fresh")


# ---------------------------------------------------------------- lobby

# The lobby screens (sprites/lobby/bg_lobby_<N>) laid left to right; the first one, with the shop's
# door, is left out: the entrances stand all along the street.
STREET_SCREENS = (2, 3, 2, 4)
ENTRANCE_SIZE, ENTRANCE_STEP, FIRST_ENTRANCE = (360, 550), 526, -3180
# The twelfth entrance stands clear of the list on the left of the screen when the street is at
# its right end, and the cashier's corner beside it, as offsets from the last lobby screen.
CASHIER_AT, CASHIER_PERSON_AT, CASHIER_HINT_AT, PLANTS_AT = 390, 500, 170, (-3580, 835)


def lobby_aisles():
    """The lobby's aisles in entrance order (id, number), from the sprite script's table."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from make_sprites import LOBBY_AISLES  # noqa: E402 (the lobby's pictures are numbered there)
    return [(aisle, number) for number, (aisle, _, _, _) in enumerate(LOBBY_AISLES, 1)]


def entrance(aisle, number, x):
    sender = "aisle_" + aisle
    return obj("Entrance_" + aisle, rect((x, 55), ENTRANCE_SIZE), [
        {"type": "PtdObject"}, image(f"sprites/lobby/aisle_entrance_{number}", True),
        tappable(sender, "ev_enter", "tap", 1.0),
        tw_scale("tw_enter", [(1.07, OUT_QUAD, 0.15, 0), (1, IN_QUAD, 0.15, 0)]),
        audio_visual(av(recv("ev_enter", own=True), "tw_enter", ("swoosh",), send(sender, "ev_go"))),
        {"type": "PtdNavigatorScene", "m_navSceneEvs": [dict(recv("ev_go", own=True), m_sceneId="aisle_" + aisle)]},
    ], children=[obj("Sign", rect((0, 355), (250, 162)), [image(f"sprites/lobby/aisle_sign_{number}")])])


def blocker(aisle, x):
    """A finished aisle's closed entrance; tapped, its barrier shakes with a boing."""
    shake = tw_rotate("tw_shake", [(5, OUT_QUAD, 0.06, 0), (-5, IN_OUT_QUAD, 0.1, 0), (3, IN_OUT_QUAD, 0.08, 0),
                                   (0, IN_QUAD, 0.06, 0)])
    shake["m_tweenData"]["m_otherTarget"] = f"{MAIN}/Street/Closed_{aisle}/Barrier"
    return obj("Closed_" + aisle, rect((x, 55), ENTRANCE_SIZE), [
        {"type": "PtdObject"}, {"type": "Image", "m_color": [1, 1, 1, 0.45]},
        tappable("blocker", "ev_blocked", "boing", 0.5), shake,
        audio_visual(av(recv("ev_blocked", own=True), "tw_shake")),
    ], children=[obj("Barrier", rect((0, -110), (400, 273)), [image("sprites/lobby/aisle_blocker")])],
        active=False)


def stars(aisles, xs, width):
    """A star on the upper right of every entrance whose aisle was ever finished (each aisle
    records itself when its list is done), above the barriers."""
    path = f"{MAIN}/Street/Stars/Star_"
    return obj("Stars", {"m_sizeDelta": [width, 1080]}, [
        {"type": "PtdObject"},
        {"type": "PtdTrackNumber", "m_trackEvs": [
            {"m_recordId": f"aisle_done_{a}", "m_threshold": 1, "m_isRepeatable": True,
             "m_onDoneEv": send("stars", f"ev_star_{a}")} for a, _ in aisles]},
        *[activator(recv(f"ev_star_{a}", own=True), True, path + a) for a, _ in aisles],
    ], children=[obj(f"Star_{a}", rect((x + 135, 295), (140, 140)), [image("sprites/fx/star")], active=False)
                 for (a, _), x in zip(aisles, xs)])


def street_slide():
    """A swipe on the street or on anything standing in it moves the street like the arrows do: the
    slide's offset (screen pixels, with its sign) goes after the arrows' event ids, and the street's
    mover turns it into a speed."""
    return [{"type": "PtdObject"},
            {"type": "PtdSlideMover", "m_includeInsideObjects": True,
             "m_onSlideStartEv": send("nav", "ev_street_slide"), "m_onSlideRightEv": send("nav", "ev_street_right"),
             "m_onSlideLeftEv": send("nav", "ev_street_left"), "m_onSlideEndEv": send("nav", "ev_nav_end")}]


def find_child(o, name):
    return next(c for c in o.get("children", []) if c.get("name") == name)


def lobby_scene(lobby):
    """The lobby with the entrances of the twelve aisles and the cashier along its street: rewrites
    the street's walls, entrances and barriers and the lists that name them in the scene file
    given, and leaves everything else as it is."""
    aisles = lobby_aisles()
    width = 1920 * len(STREET_SCREENS)
    main = find_child(find_child(find_child(lobby["objects"][0], "Root"), "Main"), "Street")
    street = main
    street["rect"]["m_sizeDelta"] = [width, 1080]
    street["scripts"] = street_slide()
    keep = [c for c in street["children"] if not c["name"].startswith(("Wall", "Entrance_", "Closed_", "Plant"))]
    last_screen = width / 2 - 960
    # The walls take the touch, so that a swipe anywhere on the street slides it.
    walls = [obj(f"Wall{k}", rect((-width / 2 + 960 + 1920 * k, 0), (1920, 1080)),
                 [image(f"sprites/lobby/bg_lobby_{n}", True)]) for k, n in enumerate(STREET_SCREENS)]
    plants = [obj(f"Plant{k + 1}", rect((x, -120), (200, 200)), [image("sprites/lobby/plant")])
              for k, x in enumerate((PLANTS_AT[0], last_screen + PLANTS_AT[1]))]
    xs = [FIRST_ENTRANCE + ENTRANCE_STEP * k for k in range(len(aisles))]
    for c in keep:
        at = {"Cashier": CASHIER_AT, "CashierPerson": CASHIER_PERSON_AT, "Hint": CASHIER_HINT_AT}.get(c["name"])
        if at is not None:
            c["rect"]["m_anchoredPosition"][0] = last_screen + at
    keep = [stars(aisles, xs, width) if c["name"] == "Stars" else c for c in keep]
    street["children"] = walls + plants + [entrance(a, n, x) for (a, n), x in zip(aisles, xs)] + \
        [blocker(a, x) for (a, _), x in zip(aisles, xs)] + keep

    root = find_child(find_child(lobby["objects"][0], "Root"), "Main")
    controller = next(s for s in find_child(root, "Lobby")["scripts"] if s["type"] == "LobbyController")
    controller["m_aisleBlockers"] = [f"{MAIN}/Street/Closed_{a}" for a, _ in aisles]
    controller["m_aisles"] = [f"{MAIN}/Street/Entrance_{a}" for a, _ in aisles]
    nav = next(s for s in find_child(root, "ListNav")["scripts"] if s["type"] == "PtdNavigatorScene")
    nav["m_navSceneEvs"] = [dict(recv("ev_" + a, "list"), m_sceneId="aisle_" + a, m_sfxs=[{"m_sfxName": "swoosh"}])
                            for a, _ in aisles]
    # Every game lists some of the aisles at random: one in the first game, two more each paid
    # round, up to all twelve.
    description = {"name": "Lobby", "scripts": [{"type": "LarkmoorAisle", "m_aisleName": "aisle", "m_isLobbyItem": True,
                   "m_minTotalListItem": 1, "m_maxTotalListItem": len(aisles), "m_totalEachItem": 1,
                   "m_items": [{"category": "aisles", "item": [
                       {"name": f"aisle{n}", "sprite": f"sprites/lobby/aisle{n}"} for _, n in aisles]}]}]}
    return lobby, description, ["menu", "lobby", *[f"aisle_{a}" for a, _ in aisles[:4]], "cashier", "payment",
                                *[f"aisle_{a}" for a, _ in aisles[4:]]]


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
    scenes = (("toys", toys_scene()), ("vege", vege_scale_scene()), ("fish", fish_scene()),
              ("burger", burger_scene()), ("fresh", fresh_scene()), ("makeup", makeup_scene()),
              ("clothes", clothes_scene()), ("sweets", sweets_scene()))
    for name, (scene_data, aisle_data) in scenes:
        write(os.path.join(SCENES, f"aisle_{name}.json"), scene_data)
        write(os.path.join(AISLES, f"{name}.json"), aisle_data)
    for name in HAND_MADE_SHELF_AISLES:
        path = os.path.join(SCENES, f"aisle_{name}.json")
        with open(path, encoding="utf-8") as f:
            write(path, portrait_layout(json.load(f), SHELF_AISLE_PORTRAIT))
    lobby_path = os.path.join(SCENES, "lobby.json")
    with open(lobby_path, encoding="utf-8") as f:
        lobby, description, build = lobby_scene(json.load(f))
    write(lobby_path, lobby)
    write(os.path.join(AISLES, "aisle.json"), description)
    with open(os.path.join(SCENES, "build.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"scenes": build}) + "\n")
    print("aisle scenes and the lobby written under", SCENES)


if __name__ == "__main__":
    main()
