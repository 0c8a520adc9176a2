// Starts the game in the page: the canvas at the window's size in device pixels, the saves in the
// browser's storage under /data, the options from the page address, a progress bar while the
// game and its assets download.
//
// Page address options: ?script=NAME plays an input script from the scripts/ folder beside this
// page (the same language as the desktop's --script); ?size=WxH fixes the game's size; ?trace=1
// writes the trace to /data/trace.jsonl; ?houseads=... sets the house ads for the run (as
// LARKMOOR_HOUSE_ADS does on the desktop, "off" for none); ?seed=N fixes the random draws (as
// LARKMOOR_RANDOM_SEED does).
"use strict";
(function () {
  const params = new URLSearchParams(window.location.search);
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const status = document.getElementById("status");
  const fill = document.getElementById("fill");

  function pageSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.max(16, Math.round(window.innerWidth * ratio)), Math.max(16, Math.round(window.innerHeight * ratio))];
  }

  // Drawn in software into the canvas's 2D picture, the same pixels as the desktop's headless runs.
  const args = ["--data-dir", "/data", "--renderer", "software"];
  const size = params.get("size");
  if (size) args.push("--size", size);
  else args.push("--size", pageSize().join("x"));
  const script = params.get("script");
  if (script) {
    if (!/^[A-Za-z0-9_-]+\.txt$/.test(script)) throw new Error("larkmoor: a script is a plain file name");
    args.push("--script", "/scripts/" + script);
  }
  if (params.get("trace")) args.push("--trace", "/data/trace.jsonl");

  const Module = {
    canvas: canvas,
    arguments: args,
    preRun: [function () {
      const houseAds = params.get("houseads");
      if (houseAds !== null) ENV.LARKMOOR_HOUSE_ADS = houseAds;
      const seed = params.get("seed");
      if (seed !== null && /^[0-9]+$/.test(seed)) ENV.LARKMOOR_RANDOM_SEED = seed;
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      Module.addRunDependency("larkmoor-saves");
      FS.syncfs(true, function (error) {
        if (error) console.error("larkmoor: the saves could not be read from the browser: " + error);
        Module.removeRunDependency("larkmoor-saves");
      });
      if (script) {
        FS.mkdir("/scripts");
        Module.addRunDependency("larkmoor-script");
        fetch("scripts/" + script).then(function (r) {
          if (!r.ok) throw new Error("HTTP " + r.status);
          return r.text();
        }).then(function (text) {
          FS.writeFile("/scripts/" + script, text);
        }).catch(function (e) {
          console.error("larkmoor: cannot load the script " + script + ": " + e);
        }).finally(function () { Module.removeRunDependency("larkmoor-script"); });
      }
    }],
    onRuntimeInitialized: function () { loading.style.display = "none"; },
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) {
      loading.style.display = "";
      loading.classList.add("failed");
      status.textContent = "The game could not start.";
      console.error("larkmoor: " + what);
    },
  };
  window.Module = Module;

  // Sound may start only after the first touch, click or key. SDL hands its audio context to this
  // function (which newer compilers provide themselves).
  const audioContexts = [];
  window.autoResumeAudioContext = function (ctx) {
    if (ctx && audioContexts.indexOf(ctx) < 0) audioContexts.push(ctx);
  };
  function resumeSound() {
    audioContexts.forEach(function (ctx) {
      if (ctx.state === "suspended") ctx.resume();
    });
  }
  ["touchend", "mouseup", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeSound, {capture: true});
  });
})();
