// The for-parents and more-games page.  The app hands data in through
// window.device.sendData (one nested object per call); the page answers by
// navigating to "zelto://" command URLs, which the app's web view catches.
(function () {
  "use strict";

  var state = { app: { texts: {}, storeLinks: {}, installedGames: [] }, debug: {} };
  var musicOn = true;
  var shownView = "";

  // The app decodes only these four escapes, so only these are used.
  function encode(text) {
    return String(text).replace(/%/g, "%25").replace(/ /g, "%20").replace(/\?/g, "%3F").replace(/&/g, "%26");
  }

  function send(command, params) {
    var url = "zelto://" + command;
    var pieces = [];
    for (var key in params) {
      if (Object.prototype.hasOwnProperty.call(params, key)) pieces.push(encode(key) + "=" + encode(params[key]));
    }
    if (pieces.length) url += "?" + pieces.join("&");
    window.location.href = url;
  }

  function merge(into, from) {
    for (var key in from) {
      if (!Object.prototype.hasOwnProperty.call(from, key)) continue;
      var value = from[key];
      if (value && typeof value === "object" && !Array.isArray(value) && key !== "texts" && key !== "storeLinks") {
        if (!into[key] || typeof into[key] !== "object") into[key] = {};
        merge(into[key], value);
      } else {
        into[key] = value;
      }
    }
  }

  function tr(key, fallback) {
    var texts = state.app.texts || {};
    return typeof texts[key] === "string" && texts[key] !== "" ? texts[key] : fallback;
  }

  function text(id, value) {
    document.getElementById(id).textContent = value;
  }

  function gameTitle(key) {
    return key.replace(/[_-]+/g, " ").replace(/\b\w/g, function (c) { return c.toUpperCase(); });
  }

  function renderForParents() {
    text("title", tr("LABEL_BUTTON_FOR_PARENTS", "For parents"));
    text("about-title", "Egg Painting");
    text("about-text", "Children paint eggs with their fingers, mix colours and patterns and collect stickers on the way.");
    var points = document.getElementById("about-points");
    points.innerHTML = "";
    ["No advertisements.", "Settings are protected by the adult gate.", "Play time limits."].forEach(function (p) {
      var li = document.createElement("li");
      li.textContent = p;
      points.appendChild(li);
    });
    text("contact-title", "Contact");
    text("contact-text", "Questions or ideas? Write to us.");
  }

  function renderMoreGames() {
    text("title", "More games");
    var list = document.getElementById("games");
    list.innerHTML = "";
    var links = state.app.storeLinks || {};
    var installed = state.app.installedGames || [];
    var selected = state.app.moreGames && state.app.moreGames.selectedGame;
    var keys = Object.keys(links).sort();
    keys.forEach(function (key) {
      var li = document.createElement("li");
      if (key === selected) li.className = "selected";
      var name = document.createElement("span");
      name.className = "name";
      name.textContent = gameTitle(key);
      li.appendChild(name);
      var isInstalled = installed.indexOf(key) >= 0;
      if (isInstalled) {
        var mark = document.createElement("span");
        mark.className = "installed";
        mark.textContent = "\u2713";
        li.appendChild(mark);
      }
      var button = document.createElement("a");
      button.className = "button";
      button.href = "#";
      button.textContent = tr("UPDATER_DOWNLOAD", "Download");
      button.addEventListener("click", function (event) {
        event.preventDefault();
        send("sendAnalytics", { section: "selected-game", game: key });
        send("openUrl", { url: links[key], type: "store" });
      });
      li.appendChild(button);
      list.appendChild(li);
    });
    var empty = document.getElementById("no-games");
    empty.hidden = keys.length > 0;
    empty.textContent = tr("UPDATER_NEED_INTERNET_CONNECTION", "");
  }

  function render() {
    var view = state.app.currentView === "more-games" ? "more-games" : "for-parents";
    document.getElementById("for-parents").hidden = view !== "for-parents";
    document.getElementById("more-games").hidden = view !== "more-games";
    if (view === "for-parents") renderForParents(); else renderMoreGames();
    document.documentElement.lang = state.app.language || "en";
    var debug = document.getElementById("debug");
    debug.hidden = state.debug.enabled !== true;
    debug.textContent = "game " + (state.app.currentGame || "?") + " \u00b7 " + (state.app.platform || "?") + " \u00b7 " + (state.app.buildfor || "");
    if (view !== shownView) {
      shownView = view;
      send("sendAnalytics", { section: view });
    }
  }

  window.device = {
    sendData: function (doc) {
      if (doc && typeof doc === "object") merge(state, doc);
      render();
    }
  };

  document.getElementById("close").addEventListener("click", function () {
    send("close");
  });
  document.getElementById("music").addEventListener("click", function () {
    musicOn = !musicOn;
    this.className = musicOn ? "round" : "round off";
    send(musicOn ? "resumeMusic" : "pauseMusic");
  });
  document.getElementById("contact-link").addEventListener("click", function () {
    send("sendAnalytics", { section: "contact" });
  });

  window.addEventListener("load", function () {
    render();
    send("isReady");
  });
})();
