// The browser build played in headless Chromium with touches: the first start's panels, the title,
// the lobby, a good dragged to the cart, the saves after a reload, and the e2e round played by its
// script in the page. Needs tools/build-web.sh first (tools/run-web-tests.sh does both).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { serve, root } from "./server.mjs";

const output = join(root, "build-web", "test-output");
mkdirSync(output, { recursive: true });

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await chromium.launch({
    executablePath: process.env.LARKMOOR_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A page of its own storage at 1280 x 720 with touch; the game's log lines are kept.
async function openGame(context, query = "") {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  await page.goto(`${server.url}/?size=1280x720&trace=1${query}`);
  await page.waitForFunction(() => window.Module && Module.larkmoorFrames > 5, null, { timeout: 60000 });
  return { page, lines, cdp: await context.newCDPSession(page) };
}

// The trace's records of one type, read from the page's file system.
async function traced(page, type) {
  const text = await page.evaluate(() => {
    try {
      return Module.FS.readFile("/data/trace.jsonl", { encoding: "utf8" });
    } catch (e) {
      return "";
    }
  });
  return text.split("\n").filter(Boolean).map((l) => JSON.parse(l)).filter((r) => r.type === type);
}

async function waitForTrace(page, type, match, what) {
  for (let i = 0; i < 200; ++i) {
    if ((await traced(page, type)).some(match)) return;
    await page.waitForTimeout(100);
  }
  assert.fail(`no ${what} in the trace`);
}

async function touch(cdp, type, x, y) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
}

async function tap(page, cdp, x, y) {
  await touch(cdp, "touchStart", x, y);
  await page.waitForTimeout(80);
  await touch(cdp, "touchEnd", x, y);
  await page.waitForTimeout(150);
}

// Taps until the trace shows a click on the object at that path (panels fade in first).
async function tapOn(page, cdp, x, y, target) {
  for (let i = 0; i < 20; ++i) {
    await tap(page, cdp, x, y);
    if ((await traced(page, "pointer")).some((r) => r.event === "click" && r.target === target)) return;
    await page.waitForTimeout(250);
  }
  assert.fail(`no touch reached ${target}`);
}

async function drag(page, cdp, [x0, y0], [x1, y1]) {
  await touch(cdp, "touchStart", x0, y0);
  for (let i = 1; i <= 12; ++i) {
    await page.waitForTimeout(30);
    await touch(cdp, "touchMove", x0 + ((x1 - x0) * i) / 12, y0 + ((y1 - y0) * i) / 12);
  }
  await page.waitForTimeout(80);
  await touch(cdp, "touchEnd", x1, y1);
}

// Distinct colours among a grid of the canvas's pixels: a blank canvas has one or two.
async function canvasColours(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let y = 0; y < c.height; y += 8)
      for (let x = 0; x < c.width; x += 8) {
        const i = 4 * (y * c.width + x);
        seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      }
    return seen.size;
  });
}

test("the game starts in the page and draws its first screen", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  const { page, lines } = await openGame(context);
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(output, "first-screen.png") });
  assert.ok((await canvasColours(page)) > 20, "the canvas is not blank");
  assert.ok(lines.some((l) => l.includes("house ads: consent form shown")), lines.join("\n"));
  assert.ok(!lines.some((l) => l.startsWith("page error")), lines.join("\n"));
  await context.close();
});

test("a child plays with touches and the saves outlive a reload", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  let { page, lines, cdp } = await openGame(context);
  // The grown-ups' two first-start panels: the ads question, then the privacy tick; then play.
  await tapOn(page, cdp, 467, 480, "HouseAds/Consent/Card/Agree");
  await tapOn(page, cdp, 640, 487, "Engine/PrivacyPolicyManager(Clone)/Panel/Accept");
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(output, "title.png") });
  await tapOn(page, cdp, 640, 475, "Canvas/Title/Play");
  await waitForTrace(page, "scene", (r) => r.name === "lobby", "lobby");
  await page.waitForTimeout(800);
  await page.screenshot({ path: join(output, "lobby.png") });

  await tapOn(page, cdp, 440, 330, "Canvas/Root/Main/Street/Entrance_fruit");
  await waitForTrace(page, "scene", (r) => r.name === "aisle_fruit", "fruit aisle");
  await page.waitForTimeout(800);
  // The apple, top left on the shelf, into the cart: right or wrong, the aisle answers.
  await drag(page, cdp, [478, 153], [1140, 563]);
  await waitForTrace(page, "event", (r) => /^ev_result_(right|wrong)_apple$/.test(r.id), "answer to the apple");
  await page.screenshot({ path: join(output, "aisle.png") });
  assert.ok(!lines.some((l) => l.startsWith("page error")), lines.join("\n"));

  // Everything written so far is in the browser's storage: the same page again starts at the title.
  await page.waitForFunction(() => !Module.larkmoorPersist || !Module.larkmoorPersist.running);
  await page.close();
  ({ page, lines } = await openGame(context));
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(output, "after-reload.png") });
  assert.ok(!lines.some((l) => l.includes("consent form shown")), "the ads answer was kept:\n" + lines.join("\n"));
  assert.ok(!lines.some((l) => l.includes("doesnt exist, create new")), "the saves were kept:\n" + lines.join("\n"));
  await context.close();
});

// With the desktop run's random seed, so the lists it plays through are the same.
test("the e2e round plays to its end in the page", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(`${server.url}/?size=1280x720&houseads=off&seed=11&script=round.txt`);
  const t0 = Date.now();
  await page.waitForFunction(() => window.Module && Module.larkmoorExitCode !== undefined, null, {
    timeout: 240000,
    polling: 250,
  });
  const code = await page.evaluate(() => Module.larkmoorExitCode);
  console.log(`# the round took ${((Date.now() - t0) / 1000).toFixed(1)} s in the page`);
  assert.equal(code, 0, lines.filter((l) => /error|fail|script/i.test(l)).slice(-20).join("\n"));
  await context.close();
});
