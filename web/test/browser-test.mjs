// Plays the browser build in headless Chromium, as a phone player would: the page is served on
// 127.0.0.1, the level select is tapped through with real touch events, the frame's pixels are
// checked, and, where the build has the autopilot, level 1 is cleared and the save is found again
// after a reload.
//   node browser-test.mjs [BUILD_DIR]      (default: ../../build/web)
import { createServer } from "node:http";
import { readFile, mkdtemp, rm, writeFile } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const here = path.dirname(new URL(import.meta.url).pathname);
const buildDir = path.resolve(process.argv[2] ?? path.join(here, "../../build/web"));
const shotPath = process.env.STORMRUNNER_WEB_SHOT ?? path.join(buildDir, "browser-test.png");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

function fail(text) {
  console.error("browser test: " + text);
  process.exitCode = 1;
  throw new Error(text);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", "command -v " + name]).toString().trim();
    } catch { /* try the next name */ }
  }
  fail("no chromium on PATH (Debian: apt-get install chromium), or set CHROMIUM");
}

// Serves the build folder, nothing else, on a free port of the loopback address.
function serve() {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(buildDir, name === "/" ? "index.html" : name);
    if (!file.startsWith(buildDir + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
                                "Cache-Control": "no-store" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function waitFor(page, what, predicate, timeoutMs) {
  try {
    await page.waitForFunction(predicate, { timeout: timeoutMs, polling: 100 });
  } catch {
    const log = await page.evaluate(() => (window.stormrunner?.log ?? []).slice(-20).join("\n"));
    fail(`timed out waiting for ${what}; the page's last lines:\n${log}`);
  }
}

const logHas = (text) => `(window.stormrunner?.log ?? []).some((l) => l.includes(${JSON.stringify(text)}))`;

// The colours of the frame at CSS pixel positions, read from a real screenshot of the page.
async function pixels(page, points) {
  const png = await page.screenshot({ encoding: "base64" });
  await writeFile(shotPath, Buffer.from(png, "base64"));
  return page.evaluate(async (data, points) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const ratio = window.devicePixelRatio;  // the screenshot has device pixels
    return points.map(([x, y]) =>
      Array.from(context.getImageData(x * ratio, y * ratio, 1, 1).data.slice(0, 3)));
  }, png, points);
}

const near = (c, r, g, b) => Math.abs(c[0] - r) + Math.abs(c[1] - g) + Math.abs(c[2] - b) < 60;

const chromium = findChromium();
const profile = await mkdtemp(path.join(tmpdir(), "stormrunner-chromium-"));
const server = await serve();
const origin = `http://127.0.0.1:${server.address().port}/`;
const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
              "--no-first-run", "--disable-background-networking", "--disable-component-update",
              "--disable-sync", "--disable-quic", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses to start as root
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                         userDataDir: profile, protocolTimeout: 120000 });
try {
  const page = await browser.newPage();
  // A portrait phone: 360 x 640 CSS pixels at 2 device pixels each, with touch.
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));

  const started = Date.now();
  await page.goto(origin + "?scene=LevelSelect&verbose", { waitUntil: "load" });
  await waitFor(page, "the first frame", "window.stormrunner && window.stormrunner.frames > 0", 90000);
  const firstFrameMs = Date.now() - started;
  await waitFor(page, "30 frames", "window.stormrunner.frames >= 30", 60000);

  // The level select: its dark background, and its orange level buttons in a grid whose middle
  // column is the middle of the screen. Canvas scale 720 / 1080: the second row of buttons
  // (levels 3 to 5) stands 430 + 140 + 30 + 70 = 670 reference units from the top.
  const scale = 720 / 1080;
  const level4 = [180, Math.round((430 + 140 + 30 + 70) * scale / 2)];
  const [background, button] = await pixels(page, [[2, 630], [level4[0] - 40, level4[1] - 12]]);
  if (!near(background, 23, 28, 46)) fail(`the level select's background is ${background}`);
  if (!near(button, 237, 158, 41)) fail(`no level button where level 4 stands: ${button}`);

  await page.touchscreen.tap(level4[0], level4[1]);
  await waitFor(page, "level 4 to start after the tap", logHas("InGameLevel4"), 30000);
  if (errors.length) fail("the page threw: " + errors.join("; "));

  // A second tab of the page, while this one plays, says so instead of playing on the same save.
  const second = await browser.newPage();
  await second.goto(origin, { waitUntil: "load" });
  await waitFor(second, "the second tab to say the game is open in another",
                `document.getElementById("message").textContent.includes("another tab")`, 30000);
  if (await second.evaluate(() => typeof window.Module !== "undefined" && !!window.Module.calledRun)) {
    fail("the second tab started the game too");
  }
  await second.close();

  const hasAutopilot = await page.evaluate(
    () => window.stormrunner.log.some((l) => l.includes("Loaded scene \"InGameLevel4\"")));
  if (hasAutopilot) {
    // Level 1 cleared by the autopilot saves level 2; a reload finds it in the browser's storage.
    await page.goto(origin + "?autoplay&until-clears=1&verbose", { waitUntil: "load" });
    await waitFor(page, "the autopilot to clear level 1", logHas("[Autopilot] done: 1 clears"), 240000);
    await page.goto(origin + "?verbose", { waitUntil: "load" });
    await waitFor(page, "the saved level 2 after a reload", logHas("Loaded scene \"InGameLevel2\""), 90000);
  } else {
    console.log("browser test: this build has no levels yet; the autopilot clear is skipped");
  }
  const size = await page.evaluate(async () => {
    let total = 0;
    for (const name of ["stormrunner.js", "stormrunner.wasm", "stormrunner.data", "index.html"]) {
      total += (await (await fetch(name)).arrayBuffer()).byteLength;
    }
    return total;
  });
  console.log(`browser test: passed; first frame after ${firstFrameMs} ms, ${(size / 1e6).toFixed(1)} MB ` +
              `downloaded uncompressed; last screenshot ${shotPath}`);
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
